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

int FuzzPngImage(const std::uint8_t* data, std::size_t size) {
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
