/*
 * Pairs a target angle with the tween settings used to reach it, and shows both to a field visitor
 * under their member names.
 */
#pragma once
#include <memory>

#include "tween/TweenData.h"

namespace Velmora::Tween {

// One step of a rotation: degrees about the screen axis.
class RotationData {
public:
    RotationData() = default;
    RotationData(float rotation, TweenData tween) : m_rotation(rotation), m_tween(std::move(tween)) {}
    // The type is fixed to To here; any other type needs the TweenData constructor.
    RotationData(float rotation, float duration, Easing ease, float delay)
        : m_rotation(rotation), m_tween(TweenType::To, ease, std::make_shared<TimeData>(duration, delay)) {}

    template <class V>
    void Fields(V& v) {
        v("m_rotation", m_rotation);
        v("m_tween", m_tween);
    }

    float m_rotation = 0.0f;
    TweenData m_tween;
};

}  // namespace Velmora::Tween
