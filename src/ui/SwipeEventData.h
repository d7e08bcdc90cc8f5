#pragma once
#include <cmath>

#include "platform/EnumNames.h"
#include "platform/Vector2.h"

namespace Velmora::UI {

enum class SwipeAxis { Horizontal = 0, Vertical = 1 };
VELMORA_ENUM_NAMES(SwipeAxis, {"Horizontal", 0}, {"Vertical", 1})

// One step of a drag as the gesture handler reports it, in screen units (y up).
struct SwipeEventData {
    Platform::Vector2 Delta;  // movement since the previous pointer event
    Platform::Vector2 Pos;    // pointer position

    // A tie is vertical.
    SwipeAxis Axis() const {
        return std::fabs(Delta.x) > std::fabs(Delta.y) ? SwipeAxis::Horizontal : SwipeAxis::Vertical;
    }
    // +1 right or down the screen, -1 left or up, 0 when the axis component is 0.
    int Direction() const {
        if (Axis() == SwipeAxis::Horizontal) return Sign(Delta.x);
        return -Sign(Delta.y);
    }

private:
    static int Sign(float v) { return (v > 0.0f) - (v < 0.0f); }
};

}  // namespace Velmora::UI
