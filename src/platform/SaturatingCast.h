#pragma once
#include <cmath>
#include <limits>
#include <type_traits>

namespace Velmora::Platform {

// Floating-point values as integers where the value may come from outside (saved files,
// scene files, input, layout): a plain cast of a value out of the integer's range, of an
// infinity or of NaN has no defined result. These hold the result within the integer's range
// instead, and turn NaN into 0.
class SaturatingCast {
public:
    // Rounded toward zero, as a plain cast rounds.
    template <class I, class F>
    static constexpr I Truncate(F value) {
        static_assert(std::is_integral_v<I> && std::is_floating_point_v<F>);
        using Limits = std::numeric_limits<I>;
        if (value != value) return 0;
        // 2^digits and -2^digits are exact in every floating-point type; max() itself may not be.
        constexpr F kAbove = static_cast<F>(Limits::max() / 2 + 1) * F(2);
        constexpr F kLowest = static_cast<F>(Limits::lowest());
        if (value >= kAbove) return Limits::max();
        if (value <= kLowest) return Limits::lowest();
        return static_cast<I>(value);
    }

    // Rounded to the nearest integer, halves away from zero.
    template <class I, class F>
    static I Round(F value) {
        return Truncate<I>(std::round(value));
    }
};

}  // namespace Velmora::Platform
