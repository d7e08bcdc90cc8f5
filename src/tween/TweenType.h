#pragma once
#include "platform/EnumNames.h"

namespace Velmora::Tween {

// To: a step's value is where it ends. By: it is added to where the step starts.
enum class TweenType {
    To = 0,
    By = 1,
};

VELMORA_ENUM_NAMES(TweenType, {"To", 0}, {"By", 1})

}  // namespace Velmora::Tween
