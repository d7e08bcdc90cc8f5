#pragma once
#include <memory>
#include <vector>

#include "tween/CTweenRotation.h"
#include "tween/RotationData.h"
#include "tween/TweenBehaviourBase.h"

namespace Velmora::Tween {

// An authored tween that turns a rectangle through its steps.
class TweenRotation : public TweenBehaviourBase {
public:
    std::vector<RotationData> m_rotationData;

    template <class V>
    void Fields(V& v) {
        CommonFields(v);
        v("m_rotationData", m_rotationData);
    }

    CTweenRotation* Tween() const { return static_cast<CTweenRotation*>(m_tween.get()); }

protected:
    std::unique_ptr<ITween> MakeTween() override;
};

}  // namespace Velmora::Tween
