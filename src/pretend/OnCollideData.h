#pragma once
#include "platform/Handle.h"
#include "pretend/ColliderData.h"
#include "pretend/ICollider.h"
#include "pretend/PtdObject.h"

namespace Velmora::Pretend {

// One contact: the released object's collider and area, and the other side's.
class OnCollideData {
public:
    Platform::Handle<ICollider> m_collider;
    ColliderData m_colliderData;
    Platform::Handle<ICollider> m_otherCollider;
    ColliderData m_otherColliderData;

    template <class V>
    void Fields(V& v) {
        v("m_collider", m_collider);
        v("m_colliderData", m_colliderData);
        v("m_otherCollider", m_otherCollider);
        v("m_otherColliderData", m_otherColliderData);
    }

    // Objects hanging on the same parent never collide with each other. A side whose
    // collider is gone counts as having no parent.
    bool IsSticking() const {
        const ICollider* a = m_collider.Get();
        const ICollider* b = m_otherCollider.Get();
        const PtdObject* ownerA = a ? a->Owner() : nullptr;
        const PtdObject* ownerB = b ? b->Owner() : nullptr;
        const PtdObject* parentA = ownerA ? ownerA->Parent() : nullptr;
        const PtdObject* parentB = ownerB ? ownerB->Parent() : nullptr;
        return parentA && parentB && parentA == parentB;
    }
};

}  // namespace Velmora::Pretend
