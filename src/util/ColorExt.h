#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "util/Color32.h"

namespace Velmora {

class ColorExt {
public:
    // "RRGGBBAA": upper-case hex, alpha last.
    static std::string ColorToHex(Color32 color);
    // Through Color32: channels clamped, times 255, fraction dropped.
    static std::string ColorToHex(const Platform::Color& color);
    // Every "0x" and "#" is removed first; alpha is read only when exactly eight digits
    // remain, else it is 1. none, with a warning, when the red, green or blue pair (or the
    // alpha pair that is read) is not hex.
    static std::optional<Platform::Color> HexToColor(std::string_view hex);
    // The colour of hex with the given alpha, as "RRGGBBAA"; empty when hex is unreadable.
    static std::string ColorWithNewAlpha(std::string_view hex, float alpha);
    static std::array<float, 4> ToFloats(const Platform::Color& col) { return {col.r, col.g, col.b, col.a}; }
};

}  // namespace Velmora
