#pragma once
#include <memory>
#include <vector>

#include "tween/CTweenFade.h"
#include "tween/FadeData.h"
#include "tween/TweenBehaviourBase.h"

namespace Velmora::Tween {

// An authored fade of an image, a label or a group alpha through its steps.
class TweenFade : public TweenBehaviourBase {
public:
    std::vector<FadeData> m_fadeData;
    bool m_shouldFlipOnStart = false;

    template <class V>
    void Fields(V& v) {
        CommonFields(v);
        v("m_fadeData", m_fadeData);
        v("m_shouldFlipOnStart", m_shouldFlipOnStart);
    }

    CTweenFade* Tween() const { return static_cast<CTweenFade*>(m_tween.get()); }

protected:
    std::unique_ptr<ITween> MakeTween() override;
};

}  // namespace Velmora::Tween
