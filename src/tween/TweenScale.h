#pragma once
#include <memory>
#include <vector>

#include "tween/CTweenScale.h"
#include "tween/ScaleData.h"
#include "tween/TweenBehaviourBase.h"

namespace Velmora::Tween {

// An authored tween that scales a rectangle through its steps.
class TweenScale : public TweenBehaviourBase {
public:
    std::vector<ScaleData> m_scaleData;

    template <class V>
    void Fields(V& v) {
        CommonFields(v);
        v("m_scaleData", m_scaleData);
    }

    CTweenScale* Tween() const { return static_cast<CTweenScale*>(m_tween.get()); }

protected:
    std::unique_ptr<ITween> MakeTween() override;
};

}  // namespace Velmora::Tween
