/*
 * Checks pixel addressing, PNG round trips and failed loads, first through Texture2D and then by
 * calling PngCodec directly. Pixel coordinates count rows from the bottom, while the byte buffer
 * holds four bytes a pixel with the top row first, so a test that looks at raw bytes has to flip
 * y. Round trips are compared as stored bytes, after float colours have been rounded to 8 bits.
 */
#include "platform/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/PngCodec.h"

namespace Velmora::Platform {
namespace {

TEST(Texture2DTest, PixelsCountFromTheBottomLeftAndStayInside) {
    Texture2D t(3, 2, {0, 0, 1, 1});
    t.SetPixel(0, 0, {1, 0, 0, 1});
    t.SetPixel(2, 1, {0, 1, 0, 0.5f});
    t.SetPixel(3, 0, {1, 1, 1, 1});   // outside: ignored
    t.SetPixel(0, -1, {1, 1, 1, 1});  // outside: ignored
    EXPECT_EQ(t.GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(1, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(t.GetPixel(5, 5), Color(0, 0, 0, 0));
    // Bottom-left is the first pixel of the last row in memory.
    const std::vector<std::uint8_t>& rgba = t.Rgba();
    ASSERT_EQ(rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(rgba[3 * 4 + 0], 255) << "bottom-left red, second row in memory";
    EXPECT_EQ(rgba[2 * 4 + 1], 255) << "top-right green, first row in memory";
    // 0.5 times 255 is 127.5, so 128 shows rounding where truncation would give 127.
    EXPECT_EQ(rgba[2 * 4 + 3], 128);
}

TEST(Texture2DTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    Texture2D t(37, 19);
    // Red and green run from 0 to 1 across the picture, and alpha cycles from 0 to 1 in quarters,
    // so colour under fully clear pixels has to survive as well.
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            t.SetPixel(x, y, {x / 36.0f, y / 18.0f, ((x * 7 + y) % 11) / 10.0f, ((x + y) % 5) / 4.0f});
    std::vector<std::uint8_t> png = t.EncodeToPng();
    ASSERT_GT(png.size(), 8u);
    Texture2D back;
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.Width(), 37);
    EXPECT_EQ(back.Height(), 19);
    EXPECT_EQ(back.Rgba(), t.Rgba());
}

TEST(Texture2DTest, BadPngDataLeavesThePictureAsItWas) {
    Texture2D t(2, 2, {1, 0, 0, 1});
    const unsigned long long version = t.Version();
    // Source of the two cut-off cases; at 4 by 4 and green, any part of it that reached t would
    // show.
    std::vector<std::uint8_t> good = Texture2D(4, 4, {0, 1, 0, 1}).EncodeToPng();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(t.LoadImage(c.data)) << c.what;
        EXPECT_EQ(t.Width(), 2) << c.what;
        EXPECT_EQ(t.GetPixel(1, 1), Color(1, 0, 0, 1)) << c.what;
        EXPECT_EQ(t.Version(), version) << c.what;
    }
}

TEST(PngCodecTest, EncodeRefusesImpossibleImagesAndHonoursThePitch) {
    std::vector<std::uint8_t> out;
    std::uint8_t px[16] = {};
    EXPECT_FALSE(PngCodec::Encode(nullptr, 1, 1, 4, out));
    EXPECT_FALSE(PngCodec::Encode(px, 0, 1, 4, out));
    EXPECT_FALSE(PngCodec::Encode(px, 2, 1, 4, out)) << "pitch shorter than a row";
    // Two rows of one pixel each, 8 bytes apart: the padding must not leak into the picture.
    std::uint8_t padded[16] = {10, 20, 30, 255, 99, 99, 99, 99, 40, 50, 60, 255, 99, 99, 99, 99};
    // With a pitch of 8 the second row starts at byte 8, so bytes 4 to 7 are skipped and the
    // decoded rows come back packed at four bytes each.
    ASSERT_TRUE(PngCodec::Encode(padded, 1, 2, 8, out));
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(PngCodec::Decode(out, w, h, rgba));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
}

TEST(PngCodecTest, OpaquePicturesGoOutAsRgbAndEveryOrderComesBack) {
    struct Case {
        const char* what;
        std::uint8_t alpha;  // of the second pixel
        std::uint8_t colourType;  // in the file's header
    };
    const Case cases[] = {{"opaque", 255, 2}, {"one translucent pixel", 128, 6}, {"one clear pixel", 0, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> pixels = {10, 20, 30, 255, 40, 50, 60, c.alpha};
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(PngCodec::Encode(pixels.data(), 2, 1, 8, png));
        ASSERT_GT(png.size(), 25u);
        // Byte 25 is the colour type in the PNG header: 8 signature bytes, 8 of chunk length and
        // type, 8 of width and height and 1 of bit depth precede it. Type 2 is RGB, 6 is RGB with
        // alpha.
        EXPECT_EQ(png[25], c.colourType);
        int w = 0, h = 0;
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(PngCodec::Decode(png, w, h, back));
        // Alpha has to come back as 255 even from the file that stores none.
        EXPECT_EQ(back, pixels);
        ASSERT_TRUE(PngCodec::Decode(png, w, h, back, PngCodec::Order::Bgra));
        EXPECT_EQ(back, (std::vector<std::uint8_t>{30, 20, 10, 255, 60, 50, 40, c.alpha}));
    }
}

}  // namespace
}  // namespace Velmora::Platform
