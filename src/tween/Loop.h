#pragma once
#include "platform/EnumNames.h"

namespace Velmora::Tween {

// How a tween goes on after a pass: from the first step again, or back through the steps.
enum class Loop {
    Restart = 0,
    Yoyo = 1,
};

VELMORA_ENUM_NAMES(Loop, {"Restart", 0}, {"Yoyo", 1})

}  // namespace Velmora::Tween
