#pragma once
#include <limits>

namespace Velmora {

// The engine's approximate float equality: a relative tolerance of 1e-6, with a floor of
// eight times the smallest positive float so that values at or next to 0 still compare.
constexpr bool Approximately(float a, float b) {
    const float absA = a < 0.0f ? -a : a;
    const float absB = b < 0.0f ? -b : b;
    const float diff = b - a;
    const float absDiff = diff < 0.0f ? -diff : diff;
    const float relative = 1e-6f * (absA > absB ? absA : absB);
    const float floor = std::numeric_limits<float>::denorm_min() * 8.0f;
    return absDiff < (relative > floor ? relative : floor);
}

}  // namespace Velmora
