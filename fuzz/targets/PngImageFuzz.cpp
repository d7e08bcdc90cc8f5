// A PNG file decoded from memory as the game decodes its pictures; a decoded picture must
// hold exactly its pixels.
#include <cstdio>
#include <cstdlib>
#include <span>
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
    return 0;
}

}  // namespace Velmora::Fuzz
