#pragma once
#include "platform/EnumNames.h"

namespace Velmora::Pretend {

// Vertical placement of a runtime collision area inside its reference.
enum class AnchorType { Center = 0, Top = 1, Bottom = 2 };
VELMORA_ENUM_NAMES(AnchorType, {"Center", 0}, {"Top", 1}, {"Bottom", 2})

}  // namespace Velmora::Pretend
