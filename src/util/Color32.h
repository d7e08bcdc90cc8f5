#pragma once
#include <cstdint>

#include "platform/Color.h"

namespace Velmora {

// A colour with one byte per channel, as colours are written in hex.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;

    // Each channel clamped to [0, 1] and scaled to 255 with the fraction dropped.
    static constexpr Color32 FromColor(const Platform::Color& c) {
        return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    constexpr Platform::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

private:
    static constexpr std::uint8_t ToByte(float channel) {
        // Written so that NaN gives 0.
        const float clamped = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(clamped * 255.0f);
    }
};

}  // namespace Velmora
