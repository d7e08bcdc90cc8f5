#pragma once
#include <cmath>

#include "util/Approximately.h"

// The easing curve families. Every curve is a pure single-precision function of the
// tween's linear progress k. The operations keep the order of the classic formulas, so
// results match what authored content was tuned with to the last bit. Inline, because every
// running tween evaluates one of them per frame.
namespace Velmora::Tween {

namespace EasingMath {
inline constexpr float Pi = 3.1415927f;
inline constexpr float TwoPi = 6.2831855f;

// Powers and trigonometry are evaluated in double and rounded once, which gives the nearest
// float; their arguments are still formed in float, as written.
// 1024^x is taken as 2^(10x): the product is exact in double and exp2 is far cheaper than pow.
inline float Pow1024(float x) {
    return static_cast<float>(std::exp2(10.0 * static_cast<double>(x)));
}
inline float Pow2(float x) {
    return static_cast<float>(std::exp2(static_cast<double>(x)));
}
inline float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
inline float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
}  // namespace EasingMath

struct Quadratic {
    static float In(float k) { return k * k; }
    static float Out(float k) { return k * (2.0f - k); }
    static float InOut(float k) {
        const float j = k * 2.0f;
        if (j < 1.0f) return 0.5f * j * j;
        return -0.5f * ((j - 1.0f) * (j - 3.0f) - 1.0f);
    }
};

struct Cubic {
    static float In(float k) { return k * k * k; }
    static float Out(float k) {
        const float m = k - 1.0f;
        return m * m * m + 1.0f;
    }
    static float InOut(float k) {
        const float j = k * 2.0f;
        if (j < 1.0f) return 0.5f * j * j * j;
        const float n = j - 2.0f;
        return 0.5f * (n * n * n + 2.0f);
    }
};

struct Quartic {
    static float In(float k) { return k * k * k * k; }
    static float Out(float k) {
        const float m = k - 1.0f;
        return 1.0f - m * m * m * m;
    }
    static float InOut(float k) {
        const float j = k * 2.0f;
        if (j < 1.0f) return 0.5f * j * j * j * j;
        const float n = j - 2.0f;
        return -0.5f * (n * n * n * n - 2.0f);
    }
};

struct Quintic {
    static float In(float k) { return k * k * k * k * k; }
    static float Out(float k) {
        const float m = k - 1.0f;
        return m * m * m * m * m + 1.0f;
    }
    static float InOut(float k) {
        const float j = k * 2.0f;
        if (j < 1.0f) return 0.5f * j * j * j * j * j;
        const float n = j - 2.0f;
        return 0.5f * (n * n * n * n * n + 2.0f);
    }
};

// No Easing value names these; code may use them directly.
struct Sinusoidal {
    static float In(float k) { return 1.0f - EasingMath::Cos(k * EasingMath::Pi / 2.0f); }
    static float Out(float k) { return EasingMath::Sin(k * EasingMath::Pi / 2.0f); }
    static float InOut(float k) { return 0.5f * (1.0f - EasingMath::Cos(EasingMath::Pi * k)); }
};

struct Exponential {
    // 1024^(k-1) is never exactly 0 and 1 - 2^(-10k) never exactly 1, so the ends are pinned.
    static float In(float k) {
        if (Approximately(k, 0.0f)) return 0.0f;
        return EasingMath::Pow1024(k - 1.0f);
    }
    static float Out(float k) {
        if (Approximately(k, 1.0f)) return 1.0f;
        return 1.0f - EasingMath::Pow2(-10.0f * k);
    }
    static float InOut(float k) {
        if (Approximately(k, 0.0f)) return 0.0f;
        if (Approximately(k, 1.0f)) return 1.0f;
        const float j = k * 2.0f;
        if (j < 1.0f) return 0.5f * EasingMath::Pow1024(j - 1.0f);
        return 0.5f * (2.0f - EasingMath::Pow2(-10.0f * (j - 1.0f)));
    }
};

struct Circular {
    static float In(float k) { return 1.0f - std::sqrt(1.0f - k * k); }
    static float Out(float k) {
        const float m = k - 1.0f;
        return std::sqrt(1.0f - m * m);
    }
    static float InOut(float k) {
        const float j = k * 2.0f;
        if (j < 1.0f) return -0.5f * (std::sqrt(1.0f - j * j) - 1.0f);
        const float n = j - 2.0f;
        return 0.5f * (std::sqrt(1.0f - n * n) + 1.0f);
    }
};

// No Easing value names these; code may use them directly.
struct Elastic {
    static float In(float k) {
        if (Approximately(k, 0.0f)) return 0.0f;
        if (Approximately(k, 1.0f)) return 1.0f;
        const float m = k - 1.0f;
        return -EasingMath::Pow2(10.0f * m) * EasingMath::Sin(Phase(m));
    }
    static float Out(float k) {
        if (Approximately(k, 0.0f)) return 0.0f;
        if (Approximately(k, 1.0f)) return 1.0f;
        return EasingMath::Pow2(-10.0f * k) * EasingMath::Sin(Phase(k)) + 1.0f;
    }
    // Unlike In and Out, the ends are not pinned: InOut(0) and InOut(1) overshoot slightly.
    static float InOut(float k) {
        const float j = k * 2.0f;
        const float m = j - 1.0f;
        if (j < 1.0f) return -0.5f * EasingMath::Pow2(10.0f * m) * EasingMath::Sin(Phase(m));
        return 0.5f * EasingMath::Pow2(-10.0f * m) * EasingMath::Sin(Phase(m)) + 1.0f;
    }

private:
    // Period 0.4, quarter-period shift 0.1; multiplied before dividing, as authored content expects.
    static float Phase(float x) { return (x - 0.1f) * EasingMath::TwoPi / 0.4f; }
};

struct Back {
    static constexpr float s = 1.70158f;
    static constexpr float s2 = 2.5949094f;  // s * 1.525, for the two halves of InOut

    static float In(float k) { return k * k * ((s + 1.0f) * k - s); }
    static float Out(float k) {
        const float m = k - 1.0f;
        return m * m * ((s + 1.0f) * m + s) + 1.0f;
    }
    static float InOut(float k) {
        const float j = k * 2.0f;
        if (j < 1.0f) return 0.5f * (j * j * ((s2 + 1.0f) * j - s2));
        const float n = j - 2.0f;
        return 0.5f * (n * n * ((s2 + 1.0f) * n + s2) + 2.0f);
    }
};

struct Bounce {
    static float In(float k) { return 1.0f - Out(1.0f - k); }
    static float Out(float k) {
        // Breaks at 1, 2 and 2.5 over 2.75; each arc is centred between its breaks.
        if (k < 0.36363637f) return 7.5625f * k * k;
        if (k < 0.72727275f) {
            const float m = k - 0.54545456f;
            return 7.5625f * m * m + 0.75f;
        }
        if (k < 0.90909094f) {
            const float m = k - 0.8181818f;
            return 7.5625f * m * m + 0.9375f;
        }
        const float m = k - 0.95454544f;
        return 7.5625f * m * m + 0.984375f;
    }
    static float InOut(float k) {
        if (k < 0.5f) return In(k * 2.0f) * 0.5f;
        return Out(k * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
};

}  // namespace Velmora::Tween
