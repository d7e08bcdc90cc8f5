#pragma once
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "pretend/events/ActivatorEv.h"

namespace Velmora::Pretend {

// An activation filter that may target another scene object than the owner's.
class VisibilityEv : public ActivatorEv {
public:
    Platform::Handle<Platform::SceneObject> m_otherObject;

    template <class V>
    void Fields(V& v) {
        ActivatorEv::Fields(v);
        v("m_otherObject", m_otherObject);
    }
};

}  // namespace Velmora::Pretend
