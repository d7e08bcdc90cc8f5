#pragma once
#include "platform/EnumNames.h"

namespace Velmora::Pretend {

// In which relation a receiving object stands to the sender's object.
enum class EventScope { Internal = 0, Global = 1, Sibling = 2 };
VELMORA_ENUM_NAMES(EventScope, {"Internal", 0}, {"Global", 1}, {"Sibling", 2})

}  // namespace Velmora::Pretend
