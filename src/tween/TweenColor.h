#pragma once
#include <memory>
#include <vector>

#include "tween/CTweenColor.h"
#include "tween/ColorData.h"
#include "tween/TweenBehaviourBase.h"

namespace Velmora::Tween {

// An authored tween that tints an image or a label through its steps.
class TweenColor : public TweenBehaviourBase {
public:
    std::vector<ColorData> m_colorData;

    template <class V>
    void Fields(V& v) {
        CommonFields(v);
        v("m_colorData", m_colorData);
    }

    CTweenColor* Tween() const { return static_cast<CTweenColor*>(m_tween.get()); }

protected:
    std::unique_ptr<ITween> MakeTween() override;
};

}  // namespace Velmora::Tween
