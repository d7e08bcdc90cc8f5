#pragma once
#include "platform/EnumNames.h"

namespace Velmora::Tween {

// Which component of an object a tween drives. Authored data stores the numbers.
enum class TargetType {
    Image = 0,
    GroupAlpha = 1,
    LayoutRect = 2,
    Text = 3,
};

VELMORA_ENUM_NAMES(TargetType, {"Image", 0}, {"GroupAlpha", 1}, {"LayoutRect", 2}, {"Text", 3})

}  // namespace Velmora::Tween
