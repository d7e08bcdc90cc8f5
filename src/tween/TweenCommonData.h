#pragma once
#include <string>

#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace Velmora::Tween {

// Authored with every tween behaviour: its id and, optionally, another object to animate.
class TweenCommonData {
public:
    template <class V>
    void Fields(V& v) {
        v("m_id", m_id);
        v("m_otherTarget", m_otherTarget);
    }

    // m_otherTarget when it is set (and still exists), else go.
    Platform::SceneObject* GetTweenObject(Platform::SceneObject* go) const {
        if (Platform::SceneObject* other = m_otherTarget.Get()) return other;
        return go;
    }

    std::string m_id;
    Platform::Handle<Platform::SceneObject> m_otherTarget;
};

}  // namespace Velmora::Tween
