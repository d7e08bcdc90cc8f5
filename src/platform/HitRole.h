#pragma once
#include <cstdint>

namespace Velmora::Platform {

// What a behaviour means to pointer hit testing (PointerInput): an image or a text label
// may take the hit, a group may block it for its subtree, a mask clips it to its rectangle.
enum class HitRole : std::uint8_t { None, Image, Text, Group, Mask };

}  // namespace Velmora::Platform
