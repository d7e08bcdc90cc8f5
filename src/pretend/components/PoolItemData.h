#pragma once
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/Vector2.h"
#include "pretend/PtdObject.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// One object of a pool and where it came from, so that it can be put back exactly there
// when it is destroyed after being handed out.
class PoolItemData {
public:
    Platform::Handle<PtdObject> m_item;
    BaseSenderEv m_onReleaseEv;

    template <class V>
    void Fields(V& v) {
        v("m_item", m_item);
        v("m_onReleaseEv", m_onReleaseEv);
    }

    // Remembers the item's place: anchored position, rotation, transform parent and parent object.
    void InitPoolItem();
    // Shows the item and marks it handed out.
    void Release();
    // Back to its remembered place at scale one, shown or hidden as the pool starts, not handed out.
    void Retain(bool showOnStart);

    bool IsReleased() const { return m_isReleased; }
    Platform::Vector2 OriginPos() const { return m_originPos; }
    float OriginRotation() const { return m_originRotation; }
    PtdObject* OriginParent() const { return m_originParent.Get(); }
    Platform::SceneObject* OriginTransformParent() const { return m_originTrasformParent.Get(); }

private:
    Platform::Vector2 m_originPos{};
    float m_originRotation = 0.0f;  // whole degrees about the screen axis
    Platform::Handle<PtdObject> m_originParent;
    Platform::Handle<Platform::SceneObject> m_originTrasformParent;
    bool m_isReleased = false;
};

}  // namespace Velmora::Pretend
