#pragma once
#include "platform/EnumNames.h"

namespace Velmora {

// How a received id is compared with a filter's pattern.
enum class ComparisonType { Match = 0, Contain = 1, StartsWith = 2, EndsWith = 3, NotEqual = 4 };
VELMORA_ENUM_NAMES(ComparisonType, {"Match", 0}, {"Contain", 1}, {"StartsWith", 2}, {"EndsWith", 3},
                   {"NotEqual", 4})
// A rule that cannot be read never matches, rather than falling back to Match.
VELMORA_ENUM_KEEPS_UNKNOWN(ComparisonType)

}  // namespace Velmora
