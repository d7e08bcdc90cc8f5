/*
 * Clamps and compares 2D vectors one component at a time.
 */
#include "util/Vector2Ext.h"

#include "util/Approximately.h"
#include "util/MathExtensions.h"

namespace Velmora {

Platform::Vector2 Vector2Ext::ClampVec2(Platform::Vector2 v, Platform::Vector2 min, Platform::Vector2 max) {
    return {MathExtensions::Clamp(v.x, min.x, max.x), MathExtensions::Clamp(v.y, min.y, max.y)};
}

bool Vector2Ext::IsEqual(Platform::Vector2 lhs, Platform::Vector2 rhs) {
    // Both components must pass; a match in x alone is not equality.
    return Approximately(lhs.x, rhs.x) && Approximately(lhs.y, rhs.y);
}

}  // namespace Velmora
