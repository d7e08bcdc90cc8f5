#pragma once
#include "tween/Easing.h"

namespace Velmora::Tween {

// Evaluates an authored easing curve; every tween calls this once per step.
class CEasings {
public:
    // Linear, and any number without a curve, return t unchanged. Results outside [0, 1]
    // (back curves, inputs outside [0, 1]) are returned as computed; the tween clamps them.
    static float GetEasing(float t, Easing easeType);
};

}  // namespace Velmora::Tween
