#pragma once
#include <array>

#include "tween/Easing.h"
#include "tween/Easings.h"

namespace Velmora::Tween {

// Evaluates an authored easing curve; every running tween calls this once per step. A table
// indexed by the curve's number keeps the cost at one indirect call however the caller is
// optimised.
class CEasings {
public:
    // Linear, and any number without a curve, return t unchanged. Results outside [0, 1]
    // (back curves, inputs outside [0, 1]) are returned as computed; the tween clamps them.
    static float GetEasing(float t, Easing easeType) {
        const auto index = static_cast<unsigned>(easeType);
        if (index >= kCurves.size()) return t;  // a number from a newer curve list
        return kCurves[index](t);
    }

private:
    using Curve = float (*)(float);

    static float Linear(float t) { return t; }

    // In the order of the Easing numbers.
    static constexpr std::array<Curve, 25> kCurves = {
        Linear,          Quadratic::In,    Quadratic::Out,     Quadratic::InOut, Cubic::In,
        Cubic::Out,      Cubic::InOut,     Quartic::In,        Quartic::Out,     Quartic::InOut,
        Exponential::In, Exponential::Out, Exponential::InOut, Circular::In,     Circular::Out,
        Circular::InOut, Quintic::In,      Quintic::Out,       Quintic::InOut,   Bounce::In,
        Bounce::Out,     Bounce::InOut,    Back::In,           Back::Out,        Back::InOut,
    };
    static_assert(static_cast<unsigned>(Easing::InOutBack) + 1 == kCurves.size());
};

}  // namespace Velmora::Tween
