#pragma once
#include "platform/EnumNames.h"

namespace Velmora::Tween {

// Simultaneous: every group steps each frame. StepByStep: a group steps only once the groups
// added before it have ended.
enum class TweenerType {
    Simultaneous = 0,
    StepByStep = 1,
};

VELMORA_ENUM_NAMES(TweenerType, {"Simultaneous", 0}, {"StepByStep", 1})

}  // namespace Velmora::Tween
