#pragma once
#include "platform/EnumNames.h"

namespace Velmora::Audio {

// The fade a sound player is running.
enum class AudioFadeType { IN = 0, OUT = 1, NONE = 2 };

VELMORA_ENUM_NAMES(AudioFadeType, {"IN", 0}, {"OUT", 1}, {"NONE", 2})

}  // namespace Velmora::Audio
