/*
 * A plain colour value, opaque white by default, that stores its channels as given without
 * clamping and compares them exactly.
 */
#pragma once

namespace Velmora::Platform {

// Colour with channels in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace Velmora::Platform
