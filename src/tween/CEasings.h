#pragma once
#include "tween/Easing.h"
#include "tween/Easings.h"

namespace Velmora::Tween {

// Evaluates an authored easing curve; every running tween calls this once per step, so it is
// inline and dispatches with a plain switch.
class CEasings {
public:
    // Linear, and any number without a curve, return t unchanged. Results outside [0, 1]
    // (back curves, inputs outside [0, 1]) are returned as computed; the tween clamps them.
    static float GetEasing(float t, Easing easeType) {
        switch (easeType) {
            case Easing::Linear:
                return t;
            case Easing::InQuad:
                return Quadratic::In(t);
            case Easing::OutQuad:
                return Quadratic::Out(t);
            case Easing::InOutQuad:
                return Quadratic::InOut(t);
            case Easing::InCubic:
                return Cubic::In(t);
            case Easing::OutCubic:
                return Cubic::Out(t);
            case Easing::InOutCubic:
                return Cubic::InOut(t);
            case Easing::InQuart:
                return Quartic::In(t);
            case Easing::OutQuart:
                return Quartic::Out(t);
            case Easing::InOutQuart:
                return Quartic::InOut(t);
            case Easing::InExpo:
                return Exponential::In(t);
            case Easing::OutExpo:
                return Exponential::Out(t);
            case Easing::InOutExpo:
                return Exponential::InOut(t);
            case Easing::InCirc:
                return Circular::In(t);
            case Easing::OutCirc:
                return Circular::Out(t);
            case Easing::InOutCirc:
                return Circular::InOut(t);
            case Easing::InQuint:
                return Quintic::In(t);
            case Easing::OutQuint:
                return Quintic::Out(t);
            case Easing::InOutQuint:
                return Quintic::InOut(t);
            case Easing::InBounce:
                return Bounce::In(t);
            case Easing::OutBounce:
                return Bounce::Out(t);
            case Easing::InOutBounce:
                return Bounce::InOut(t);
            case Easing::InBack:
                return Back::In(t);
            case Easing::OutBack:
                return Back::Out(t);
            case Easing::InOutBack:
                return Back::InOut(t);
        }
        // Authored data may hold a number from a newer curve list.
        return t;
    }
};

}  // namespace Velmora::Tween
