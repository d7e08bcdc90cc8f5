/*
 * Turns colours into eight-digit hex text and back. Both directions pass through Color32, so text
 * holds one byte per channel and a finer float value is cut to it. Reading strips the prefixes
 * first, then takes digit pairs at fixed offsets, and one bad pair rejects the whole text.
 * Changing the alpha is a read followed by a write, so its result is in the normal upper-case form
 * whatever the input looked like.
 */
#include "util/ColorExt.h"

#include <cstdint>

#include "platform/Log.h"

namespace Velmora {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length test comes before the indexing, so a text that ends in mid-pair gives nothing. Signs
// and spaces are refused as well, since HexDigit returns -1 for them.
std::optional<std::uint8_t> HexByte(std::string_view text, std::size_t at) {
    if (at + 2 > text.size()) return std::nullopt;
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

// One left-to-right pass, as a plain string replace does: "00xx" leaves "0x".
std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        // Near the end substr returns a shorter piece, which simply compares unequal. what must
        // not be empty, or at would stop advancing.
        if (text.substr(at, what.size()) == what) {
            at += what.size();
        } else {
            out.push_back(text[at++]);
        }
    }
    return out;
}

void AppendHexByte(std::string& out, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
}

}  // namespace

std::string ColorExt::ColorToHex(Color32 color) {
    std::string hex;
    hex.reserve(8);
    AppendHexByte(hex, color.r);
    AppendHexByte(hex, color.g);
    AppendHexByte(hex, color.b);
    AppendHexByte(hex, color.a);
    return hex;
}

std::string ColorExt::ColorToHex(const Platform::Color& color) {
    return ColorToHex(Color32::FromColor(color));
}

std::optional<Platform::Color> ColorExt::HexToColor(std::string_view hex) {
    // The match is case-sensitive: "0XFF0000" keeps its X and is refused.
    const std::string digits = RemoveAll(RemoveAll(hex, "0x"), "#");
    const std::optional<std::uint8_t> r = HexByte(digits, 0);
    const std::optional<std::uint8_t> g = HexByte(digits, 2);
    const std::optional<std::uint8_t> b = HexByte(digits, 4);
    // Other lengths of six or more still give a colour: "FF00008" reads as FF0000 with alpha 255,
    // its last digit ignored.
    const std::optional<std::uint8_t> a =
        digits.size() == 8 ? HexByte(digits, 6) : std::optional<std::uint8_t>(255);
    if (!r || !g || !b || !a) {
        Platform::Log::Warning("ColorExt.HexToColor: not a hex colour: \"" + std::string(hex) + "\"");
        return std::nullopt;
    }
    return Color32{*r, *g, *b, *a}.ToColor();
}

std::string ColorExt::ColorWithNewAlpha(std::string_view hex, float alpha) {
    const std::optional<Platform::Color> color = HexToColor(hex);
    if (!color) return {};
    // An alpha of 0.5 becomes 127.5, is cut to 127 and is written "7F".
    return ColorToHex(color->WithAlpha(alpha));
}

}  // namespace Velmora
