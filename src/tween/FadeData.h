/*
 * Pairs a target alpha with the tween settings used to reach it, and shows both to a field visitor
 * under their member names.
 */
#pragma once
#include <memory>

#include "tween/TweenData.h"

namespace Velmora::Tween {

// One step of a fade: the alpha to reach.
class FadeData {
public:
    FadeData() = default;
    FadeData(float alpha, TweenData tween) : m_alpha(alpha), m_tween(std::move(tween)) {}
    // Makes a fresh TimeData, so this step's timing is shared with no other.
    FadeData(float alpha, float duration, Easing ease, float delay)
        : m_alpha(alpha), m_tween(TweenType::To, ease, std::make_shared<TimeData>(duration, delay)) {}

    template <class V>
    void Fields(V& v) {
        v("m_alpha", m_alpha);
        v("m_tween", m_tween);
    }

    float m_alpha = 0.0f;
    TweenData m_tween;
};

}  // namespace Velmora::Tween
