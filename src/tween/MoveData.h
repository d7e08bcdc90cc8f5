#pragma once
#include <memory>

#include "platform/Vector2.h"
#include "tween/TweenData.h"
#include "util/RangeData.h"

namespace Velmora::Tween {

// One step of a move: an anchored position, absolute or relative to the step's start.
class MoveData {
public:
    MoveData() = default;
    MoveData(Platform::Vector2 pos, TweenData tween) : m_pos(pos), m_tween(std::move(tween)) {}
    MoveData(Platform::Vector2 pos, float duration, TweenType type, Easing ease, float delay)
        : m_pos(pos), m_tween(type, ease, std::make_shared<TimeData>(duration, delay)) {}
    MoveData(Platform::Vector2 pos, const RangeData& duration, TweenType type, Easing ease)
        : m_pos(pos), m_tween(type, ease, std::make_shared<TimeData>(duration)) {}

    template <class V>
    void Fields(V& v) {
        v("m_pos", m_pos);
        v("m_tween", m_tween);
    }

    Platform::Vector2 m_pos;
    TweenData m_tween;
};

}  // namespace Velmora::Tween
