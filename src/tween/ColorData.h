#pragma once
#include "platform/Color.h"
#include "tween/TweenData.h"

namespace Velmora::Tween {

// One step of a colour tween: red, green, blue and alpha.
class ColorData {
public:
    ColorData() = default;
    ColorData(Platform::Color color, TweenData tween) : m_color(color), m_tween(std::move(tween)) {}

    template <class V>
    void Fields(V& v) {
        v("m_color", m_color);
        v("m_tween", m_tween);
    }

    Platform::Color m_color;
    TweenData m_tween;
};

}  // namespace Velmora::Tween
