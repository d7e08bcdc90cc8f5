#pragma once
#include <array>

#include "platform/Vector2.h"

namespace Velmora {

class Vector2Ext {
public:
    static std::array<float, 2> ToFloats(Platform::Vector2 v) { return {v.x, v.y}; }
    static Platform::Vector2 ClampVec2(Platform::Vector2 v, Platform::Vector2 min, Platform::Vector2 max);
    // Both components approximately equal (relative tolerance 1e-6).
    static bool IsEqual(Platform::Vector2 lhs, Platform::Vector2 rhs);
};

}  // namespace Velmora
