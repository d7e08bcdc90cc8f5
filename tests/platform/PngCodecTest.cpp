#include "platform/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::Platform {
namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = ~0u;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + start, out.size() - start));
}

// A PNG with a correct header chunk of this size and format, a token of image data and the
// end chunk, then `padding` bytes of an unknown ancillary chunk, so that the file is as large as
// a real one of that size could be.
std::vector<std::uint8_t> Claiming(std::uint32_t w, std::uint32_t h, std::uint8_t depth = 8,
                                   std::uint8_t colourType = 6, std::size_t padding = 0) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, w);
    Put32(ihdr, h);
    ihdr.insert(ihdr.end(), {depth, colourType, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    if (padding) Chunk(png, "ruBy", std::vector<std::uint8_t>(padding, 0));
    Chunk(png, "IDAT", {0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF});
    Chunk(png, "IEND", {});
    return png;
}

std::vector<std::uint8_t> Good(int w, int h) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 % 251);
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(PngCodec::Encode(rgba.data(), w, h, w * 4, png));
    return png;
}

struct HostileCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;  // a part of the error
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class PngCodecHostileTest : public ::testing::TestWithParam<HostileCase> {};

// A fuzzer's and a downloader's bytes: each is refused with its reason, leaving nothing
// behind, and sizes from the header are judged before any buffer of that size exists.
TEST_P(PngCodecHostileTest, RefusedWithTheReasonAndNothingDecoded) {
    const HostileCase& c = GetParam();
    int w = -1, h = -1;
    std::vector<std::uint8_t> rgba{1, 2, 3};
    std::string error;
    EXPECT_FALSE(PngCodec::Decode(c.bytes, w, h, rgba, PngCodec::Order::Rgba, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(rgba.empty());
    EXPECT_FALSE(PngCodec::Decode(c.bytes, w, h, rgba)) << "the same without asking why";
}

std::vector<HostileCase> HostileCases() {
    const std::vector<std::uint8_t> good = Good(40, 30);
    auto cut = [&](std::size_t n) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n));
    };
    std::vector<std::uint8_t> badCrc = Claiming(4, 4);
    badCrc[29] ^= 0xFF;
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x55;
    // An ancillary chunk before the data that declares 2 GB in a file of a few dozen bytes.
    std::vector<std::uint8_t> hugeChunk(good.begin(), good.begin() + 33);
    Put32(hugeChunk, 0x7FFFFFF0u);
    hugeChunk.insert(hugeChunk.end(), {'z', 'T', 'X', 't', 'a', 0, 0x78, 0x9C});
    return {
        {"Empty", {}, "not a PNG"},
        {"NotAPng", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG"},
        {"SignatureOnly", cut(8), "no header"},
        {"CutInTheHeader", cut(20), "no header"},
        {"CutAfterTheHeader", cut(33), "not a whole PNG"},
        {"CutInTheData", cut(good.size() / 2), "not a whole PNG"},
        {"CutBeforeTheEnd", cut(good.size() - 6), "not a whole PNG"},
        {"DamagedData", flipped, "not a whole PNG"},
        {"HeaderChecksumWrong", badCrc, "not a whole PNG"},
        {"Claims100000Square", Claiming(100000, 100000),
         "100000 x 100000 pixels is larger than 8192 pixels a side"},
        {"ClaimsTheLargestNumber", Claiming(0xFFFFFFFFu, 0xFFFFFFFFu), "is larger than 8192 pixels a side"},
        {"ClaimsOneSideTooLong", Claiming(1, 8193), "1 x 8193 pixels is larger than 8192"},
        {"ClaimsTooManyPixels", Claiming(8192, 2049, 8, 6, 70000), "8192 x 2049 pixels is more than"},
        {"ZeroWide", Claiming(0, 10), "0 x 10 pixels has nothing to show"},
        {"ZeroHigh", Claiming(10, 0), "10 x 0 pixels has nothing to show"},
        {"ClaimsMoreThanTheFileHolds", Claiming(4096, 4096),
         "4096 x 4096 pixels cannot be held in a file of"},
        {"Claims16BitMoreThanTheFileHolds", Claiming(2000, 2000, 16, 6), "cannot be held in a file of"},
        {"UnknownPixelFormat", Claiming(4, 4, 8, 5), "unknown pixel format"},
        {"UnknownBitDepth", Claiming(4, 4, 7, 6), "not a whole PNG"},
        {"ChunkDeclaresMoreThanTheFileHolds", hugeChunk,
         "a chunk of 2147483632 bytes runs past the end of the file"},
    };
}

INSTANTIATE_TEST_SUITE_P(Bytes, PngCodecHostileTest, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// The limits themselves: the largest allowed header passes the header check, one more does
// not, and a picture just inside them decodes.
TEST(PngCodecTest, SizesUpToTheLimitsAreAcceptedAndNoMore) {
    struct Case {
        std::uint32_t w, h;
        bool fits;
    } cases[] = {
        {8192, 2048, true}, {8192, 2049, false}, {4096, 4096, true}, {4097, 4096, false},
        {8192, 1, true},    {8193, 1, false},    {1, 8192, true},    {1, 1, true},
    };
    for (const Case& c : cases) {
        // Padded to what 4 bytes a pixel packed as tightly as deflate can would need.
        const std::size_t needed = static_cast<std::size_t>(c.h) * (c.w * 4 + 1) / 1032 + 1;
        const std::vector<std::uint8_t> png = Claiming(c.w, c.h, 8, 6, needed);
        int w = 0, h = 0;
        std::string error;
        EXPECT_EQ(PngCodec::ReadSize(png, w, h, &error), c.fits) << c.w << " x " << c.h << ": " << error;
        EXPECT_EQ(w, c.fits ? static_cast<int>(c.w) : 0);
    }
    // Decoded for real just inside the side limit.
    const std::vector<std::uint8_t> wide = Good(PngCodec::kMaxSide, 2);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(PngCodec::Decode(wide, w, h, rgba));
    EXPECT_EQ(w, PngCodec::kMaxSide);
    EXPECT_EQ(rgba.size(), static_cast<std::size_t>(PngCodec::kMaxSide) * 2 * 4);
}

TEST(PngCodecTest, ReadSizeAgreesWithDecodeForGoodFiles) {
    const std::vector<std::uint8_t> png = Good(40, 30);
    int w = 0, h = 0;
    ASSERT_TRUE(PngCodec::ReadSize(png, w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(PngCodec::Decode(png, w, h, rgba));
    EXPECT_EQ(rgba.size(), 40u * 30u * 4u);
}

}  // namespace
}  // namespace Velmora::Platform
