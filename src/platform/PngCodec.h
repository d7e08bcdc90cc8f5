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
    // The largest pictures decoded: no side above kMaxSide, no more than kMaxPixels in all
    // (64 MiB of RGBA), which leaves a phone's tablet-sized backgrounds room to spare.
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 4096LL * 4096;
    // Any PNG (palette, grey, 16-bit, with or without alpha) as 8-bit RGBA (or BGRA), decoded
    // from the bytes of a whole file in memory; false for data that is not a whole PNG, or a
    // picture over the limits, with the reason in `error` when given. The size in the header is
    // checked against the limits and against what the file's bytes can hold before anything
    // of that size is allocated.
    static bool Decode(std::span<const std::uint8_t> png, int& width, int& height,
                       std::vector<std::uint8_t>& rgba, Order order = Order::Rgba,
                       std::string* error = nullptr);
    // The size the header of a PNG gives, without decoding; false with the reason for bytes
    // that do not start as a PNG does or a size of 0 or over the limits.
    static bool ReadSize(std::span<const std::uint8_t> png, int& width, int& height,
                         std::string* error = nullptr);
};

}  // namespace Velmora::Platform
