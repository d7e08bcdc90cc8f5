#pragma once
#include <memory>

#include "platform/Vector2.h"
#include "tween/TweenData.h"

namespace Velmora::Tween {

// One step of a scale: the local x and y scale.
class ScaleData {
public:
    ScaleData() = default;
    ScaleData(Platform::Vector2 scale, TweenData tween) : m_scale(scale), m_tween(std::move(tween)) {}
    ScaleData(Platform::Vector2 scale, float duration, Easing ease, float delay)
        : m_scale(scale), m_tween(TweenType::To, ease, std::make_shared<TimeData>(duration, delay)) {}

    template <class V>
    void Fields(V& v) {
        v("m_scale", m_scale);
        v("m_tween", m_tween);
    }

    Platform::Vector2 m_scale{1, 1};
    TweenData m_tween;
};

}  // namespace Velmora::Tween
