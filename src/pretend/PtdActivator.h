#pragma once
#include <vector>

#include "platform/EnumNames.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/VisibilityEv.h"

namespace Velmora::Pretend {

// Shows or hides a scene object, or switches off a clipping mask, on events.
class PtdActivator : public PtdComponentActive {
public:
    enum class ObjectType { SceneObject = 0, Mask = 1 };

    ObjectType m_objectType = ObjectType::SceneObject;
    std::vector<VisibilityEv> m_visibilityEv;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_objectType", m_objectType);
        v("m_visibilityEv", m_visibilityEv);
    }

    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
};

VELMORA_NESTED_ENUM_NAMES(PtdActivator_ObjectType, PtdActivator::ObjectType, {"SceneObject", 0}, {"Mask", 1})

}  // namespace Velmora::Pretend
