#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Velmora::Platform {

// PNG files of 8-bit RGBA images, rows from the top. Encoding favours speed over size
// (screenshots of a full phone screen are taken while a child plays).
class PngCodec {
public:
    // `pitch` is the byte distance between rows (at least width * 4).
    static bool Encode(const std::uint8_t* rgba, int width, int height, int pitch, std::vector<std::uint8_t>& out);
    // Writes through a temporary file and a rename, so a reader never sees half a picture;
    // false with one error naming the file.
    static bool WriteFile(const std::string& path, const std::uint8_t* rgba, int width, int height, int pitch);
    // Byte order of decoded pixels: RGBA, or BGRA (what the renderer's textures hold, so that
    // a picture goes into its texture without a conversion pass).
    enum class Order { Rgba, Bgra };
    // Any PNG (palette, grey, 16-bit, with or without alpha) as 8-bit RGBA (or BGRA); false for
    // data that is not a whole PNG.
    static bool Decode(std::span<const std::uint8_t> png, int& width, int& height, std::vector<std::uint8_t>& rgba,
                       Order order = Order::Rgba);
};

}  // namespace Velmora::Platform
