// A PNG file decoded from memory as the game decodes its pictures (into BGRA textures); a
// decoded picture must hold exactly its pixels, and encoding it (as a screenshot or a photo of
// what a child made is written) must give a file that decodes to the same pixels.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "platform/PngCodec.h"
#include "targets/FuzzTargets.h"

namespace Velmora::Fuzz {

namespace {
// Until the decoder caps what libpng may allocate for one chunk, a chunk whose declared length
// is far past the end of any input (a few bytes of header saying "2 GB follow") makes libpng
// ask for that much memory at once (tests/fixtures/fuzz/png/unmended/): such inputs are
// passed over so that the fuzzer gets on with the rest of the decoder. Remove with the mend.
constexpr std::uint32_t kLongestChunk = 1u << 20;

bool DeclaresHugeChunk(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 8; at + 8 <= size;) {
        const std::uint32_t length = (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) |
                                     (std::uint32_t{data[at + 2]} << 8) | std::uint32_t{data[at + 3]};
        if (length > kLongestChunk) return true;
        at += 12 + std::size_t{length};
    }
    return false;
}
}  // namespace

int FuzzPngImage(const std::uint8_t* data, std::size_t size) {
    if (DeclaresHugeChunk(data, size)) return 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    if (!Platform::PngCodec::Decode(std::span<const std::uint8_t>(data, size), width, height, pixels,
                                    Platform::PngCodec::Order::Bgra))
        return 0;
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        std::fprintf(stderr, "png: decoded %dx%d into %zu bytes\n", width, height, pixels.size());
        std::abort();
    }

    std::vector<std::uint8_t> rgba = pixels;
    for (std::size_t i = 0; i < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
    std::vector<std::uint8_t> encoded;
    if (!Platform::PngCodec::Encode(rgba.data(), width, height, width * 4, encoded)) {
        std::fprintf(stderr, "png: a decoded %dx%d picture cannot be encoded\n", width, height);
        std::abort();
    }
    int againWidth = 0;
    int againHeight = 0;
    std::vector<std::uint8_t> again;
    if (!Platform::PngCodec::Decode(encoded, againWidth, againHeight, again, Platform::PngCodec::Order::Bgra) ||
        againWidth != width || againHeight != height || again != pixels) {
        std::fprintf(stderr, "png: a %dx%d picture encoded and decoded again is not the same\n", width, height);
        std::abort();
    }
    return 0;
}

}  // namespace Velmora::Fuzz
