/*
 * Checks conversions between colours and hex text. Bytes or float channels become eight uppercase
 * digits in red, green, blue, alpha order, and text comes back as an optional colour with channels
 * from 0 to 1. Unreadable text gives an empty result and one warning, which LogCapture counts.
 * Float channels are clamped and cut down to whole bytes, so several cases sit on fractions.
 */
#include "util/ColorExt.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/Log.h"

namespace Velmora {
namespace {

using Platform::Color;

TEST(ColorExtTest, ColorToHexFromBytes) {
    struct Case {
        Color32 color;
        const char* expected;
    };
    // Two digits per byte, leading zeros kept: 18, 52, 171, 205 give 12, 34, AB, CD.
    const Case cases[] = {
        {{255, 0, 0, 255}, "FF0000FF"},
        {{0, 0, 0, 0}, "00000000"},
        {{18, 52, 171, 205}, "1234ABCD"},
        {{1, 16, 254, 15}, "0110FE0F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ColorExt::ColorToHex(c.color), c.expected);
    }
}

TEST(ColorExtTest, ColorToHexFromFloatsDropsTheFraction) {
    struct Case {
        Color color;
        const char* expected;
    };
    // A NaN channel prints as 00, while 0.2 * 255 = 51 prints as 33.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, "FF7F00FF"},          // 127.5 becomes 127
        {{2, -1, 0.999f, 0.004f}, "FF00FE01"},  // clamped; 254.7 and 1.02 drop their fractions
        {{std::numeric_limits<float>::quiet_NaN(), 0.2f, 0.4f, 0.6f}, "00336699"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ColorExt::ColorToHex(c.color), c.expected);
    }
}

TEST(ColorExtTest, HexToColor) {
    struct Case {
        const char* hex;
        int r, g, b, a;  // bytes
    };
    // Marks may repeat, and # may even stand between digits: ##12#34#56# reads as 123456. Alpha is
    // taken when eight digits remain, as in 80 for 128; otherwise it is 255.
    const Case cases[] = {
        {"#FF000080", 255, 0, 0, 128},     {"0x00FF00", 0, 255, 0, 255},     {"336699", 51, 102, 153, 255},
        {"#abcdef", 171, 205, 239, 255},   {"#1234567", 18, 52, 86, 255},  // seven digits: no alpha
        {"#123456789", 18, 52, 86, 255},                                   // nine digits: no alpha
        {"0x#0x11223344", 17, 34, 51, 68}, {"##12#34#56#", 18, 52, 86, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const std::optional<Color> color = ColorExt::HexToColor(c.hex);
        ASSERT_TRUE(color.has_value());
        EXPECT_FLOAT_EQ(color->r, c.r / 255.0f);
        EXPECT_FLOAT_EQ(color->g, c.g / 255.0f);
        EXPECT_FLOAT_EQ(color->b, c.b / 255.0f);
        EXPECT_FLOAT_EQ(color->a, c.a / 255.0f);
    }
}

TEST(ColorExtTest, UnreadableHexIsNoneWithAWarning) {
    const char* cases[] = {"", "#12", "#GG0000", "#12345", "#123456ZZ", "red"};
    for (const char* hex : cases) {
        SCOPED_TRACE(hex);
        // Made anew for each text, so the expected count of 1 belongs to that text alone.
        Platform::LogCapture log;
        EXPECT_EQ(ColorExt::HexToColor(hex), std::nullopt);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
    }
}

TEST(ColorExtTest, ColorWithNewAlpha) {
    struct Case {
        const char* hex;
        float alpha;
        const char* expected;
    };
    // Old alpha digits are replaced and the prefix is not written back. The new alpha is clamped
    // and cut: 0.5 * 255 = 127.5 gives 7F.
    const Case cases[] = {
        {"#FF0000", 0.5f, "FF00007F"}, {"00FF00FF", 0.0f, "00FF0000"},    {"#12345678", 1.0f, "123456FF"},
        {"#123456", 1.5f, "123456FF"}, {"0xABCDEF80", -0.5f, "ABCDEF00"}, {"#336699", 0.2f, "33669933"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(ColorExt::ColorWithNewAlpha(c.hex, c.alpha), c.expected);
    }
    Platform::LogCapture log;
    EXPECT_EQ(ColorExt::ColorWithNewAlpha("#12", 0.5f), "");
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
}

TEST(ColorExtTest, HexRoundTripKeepsEveryByte) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const std::string hex = ColorExt::ColorToHex(Color32{b, b, b, b});
        const std::optional<Color> color = ColorExt::HexToColor(hex);
        ASSERT_TRUE(color.has_value());
        // The float path drops fractions, so a channel that came back even slightly low would
        // print as one byte less.
        EXPECT_EQ(ColorExt::ColorToHex(*color), hex);
    }
}

TEST(ColorExtTest, ToFloats) {
    const std::array<float, 4> floats = ColorExt::ToFloats(Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(floats, (std::array<float, 4>{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace
}  // namespace Velmora
