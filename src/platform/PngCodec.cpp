#include "platform/PngCodec.h"

#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/Log.h"

namespace Velmora::Platform {
namespace {

// libpng reports faults through longjmp; nothing with a destructor may live in the frames
// it jumps over, so the buffers below are owned by the callers.
void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

struct ReadCursor {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void ReadFromSpan(png_structp png, png_bytep data, png_size_t length) {
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (cursor->size - cursor->at < length) png_error(png, "truncated");
    std::memcpy(data, cursor->data + cursor->at, length);
    cursor->at += length;
}

void Silent(png_structp, png_const_charp) {}
// Our callers report faults themselves; libpng would print them otherwise.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// A decode's fault: libpng's message, or ours. Owned by the caller of the decode, so that
// nothing with a destructor lives in the frames libpng jumps over.
struct Fault {
    std::string text;
    bool ours = false;  // a limit of ours, not libpng's complaint about the data
};

[[noreturn]] void FailWithReason(png_structp png, png_const_charp message) {
    if (auto* fault = static_cast<Fault*>(png_get_error_ptr(png)); fault && fault->text.empty())
        fault->text = message ? message : "not a PNG";
    png_longjmp(png, 1);
}

// Deflate packs at most 1032 bytes into one (runs of a single byte): the pixels a header
// claims must fit in what the file holds.
constexpr unsigned long long kMostInflated = 1032;

// Why a picture of this size is not decoded, or "" when it may be.
std::string SizeProblem(unsigned long long w, unsigned long long h) {
    const std::string size = std::to_string(w) + " x " + std::to_string(h);
    if (w == 0 || h == 0) return "a picture of " + size + " pixels has nothing to show";
    if (w > static_cast<unsigned long long>(PngCodec::kMaxSide) ||
        h > static_cast<unsigned long long>(PngCodec::kMaxSide))
        return size + " pixels is larger than " + std::to_string(PngCodec::kMaxSide) + " pixels a side";
    if (w * h > static_cast<unsigned long long>(PngCodec::kMaxPixels))
        return size + " pixels is more than the " + std::to_string(PngCodec::kMaxPixels) +
               " pixels a picture may have";
    return {};
}

bool EncodeRows(const std::uint8_t* rgba, int width, int height, int pitch, std::vector<std::uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, WriteToVector, nullptr);
    // The fastest zlib level without row filters: flat cartoon art and screens of it still
    // compress to a few per cent of their pixels, and both writing and reading skip the
    // filter pass (a 1080 x 1920 background decodes in half the time of "sub" rows).
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // A picture without any transparency (every screenshot, full-screen backgrounds) goes out
    // as RGB: a quarter less to compress now and to inflate when it is read.
    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 0xFF) {
                opaque = false;
                break;
            }
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows still hold 4 bytes a pixel
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<std::ptrdiff_t>(y) * pitch));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Whether a picture of this size may be decoded from a file of fileSize bytes; the reason in
// the fault when not. Kept out of the decoding frame, which libpng may jump back into.
[[gnu::noinline]] bool SizeFits(unsigned long long w, unsigned long long h, unsigned long long rowBytes,
                                unsigned long long fileSize, Fault* fault) {
    std::string problem = SizeProblem(w, h);
    // The rows as stored, one filter byte each, before they grow to four bytes a pixel.
    if (problem.empty() && h * (rowBytes + 1) > fileSize * kMostInflated)
        problem = std::to_string(w) + " x " + std::to_string(h) + " pixels cannot be held in a file of " +
                  std::to_string(fileSize) + " bytes";
    if (problem.empty()) return true;
    fault->text = std::move(problem);
    fault->ours = true;
    return false;
}

bool DecodeRows(ReadCursor* cursor, int* width, int* height, std::vector<std::uint8_t>* rgba, bool bgra,
                Fault* fault) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, fault, FailWithReason, Silent);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, cursor, ReadFromSpan);
    // libpng refuses larger headers itself, and keeps what ancillary chunks may cost small.
    png_set_user_limits(png, PngCodec::kMaxSide, PngCodec::kMaxSide);
    png_set_chunk_malloc_max(png, 1u << 20);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (!SizeFits(w, h, png_get_rowbytes(png, info), cursor->size, fault)) png_error(png, "size");
    const int colour = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (bgra) png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4)
        png_error(png, "unsupported pixel layout");
    rgba->resize(static_cast<std::size_t>(w) * h * 4);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            png_read_row(png, rgba->data() + static_cast<std::size_t>(y) * w * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace

bool PngCodec::Encode(const std::uint8_t* rgba, int width, int height, int pitch,
                      std::vector<std::uint8_t>& out) {
    out.clear();
    if (!rgba || width <= 0 || height <= 0 || pitch < width * 4) return false;
    return EncodeRows(rgba, width, height, pitch, &out);
}

bool PngCodec::WriteFile(const std::string& path, const std::uint8_t* rgba, int width, int height,
                         int pitch) {
    std::vector<std::uint8_t> bytes;
    if (!Encode(rgba, width, height, pitch, bytes)) {
        Log::Error("cannot encode the picture for " + path);
        return false;
    }
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        Log::Error("cannot write the picture " + path);
        return false;
    }
    return true;
}

namespace {
// PNG's numbers are 32-bit big-endian; `at` + 4 must lie within `png`.
unsigned long long Be32(std::span<const std::uint8_t> png, std::size_t at) {
    return (static_cast<unsigned long long>(png[at]) << 24) | (static_cast<unsigned long long>(png[at + 1]) << 16) |
           (static_cast<unsigned long long>(png[at + 2]) << 8) | static_cast<unsigned long long>(png[at + 3]);
}

// libpng allocates a chunk's declared length before it reads the chunk, so a few bytes saying
// "2 GB follow" would cost 2 GB: every chunk has to fit in what the file holds.
bool ChunksFit(std::span<const std::uint8_t> png, std::string* error) {
    for (std::size_t at = 8; at + 8 <= png.size();) {
        const unsigned long long length = Be32(png, at);
        if (at + 12 + length > png.size()) {
            if (error)
                *error = "not a whole PNG (a chunk of " + std::to_string(length) +
                         " bytes runs past the end of the file)";
            return false;
        }
        if (std::memcmp(png.data() + at + 4, "IEND", 4) == 0) break;
        at += 12 + static_cast<std::size_t>(length);
    }
    return true;
}
}  // namespace

bool PngCodec::Decode(std::span<const std::uint8_t> png, int& width, int& height,
                      std::vector<std::uint8_t>& rgba, Order order, std::string* error) {
    width = height = 0;
    rgba.clear();
    Fault fault;
    if (!ReadSize(png, width, height, &fault.text) || !ChunksFit(png, &fault.text)) {
        width = height = 0;
        if (error) *error = std::move(fault.text);
        return false;
    }
    ReadCursor cursor{png.data(), png.size(), 0};
    if (!DecodeRows(&cursor, &width, &height, &rgba, order == Order::Bgra, &fault)) {
        rgba.clear();
        rgba.shrink_to_fit();
        width = height = 0;
        if (error)
            *error = fault.ours           ? std::move(fault.text)
                     : fault.text.empty() ? std::string("not a whole PNG")
                                          : "not a whole PNG (" + fault.text + ")";
        return false;
    }
    return true;
}

bool PngCodec::ReadSize(std::span<const std::uint8_t> png, int& width, int& height, std::string* error) {
    width = height = 0;
    const auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    // The signature, then the IHDR chunk: its length (13), its type, width and height.
    static const std::uint8_t kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                            0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    if (png.size() < 8 || std::memcmp(png.data(), kStart, 8) != 0) return fail("not a PNG");
    // The header runs to the colour type, at byte 25.
    if (png.size() < 26 || std::memcmp(png.data() + 8, kStart + 8, 8) != 0)
        return fail("not a whole PNG (no header)");
    const unsigned long long w = Be32(png, 16), h = Be32(png, 20);
    if (std::string problem = SizeProblem(w, h); !problem.empty()) return fail(std::move(problem));
    // Bits a pixel from the depth and the colour type (grey, RGB, palette, grey and alpha, RGBA).
    static const unsigned kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    const unsigned depth = png[24], colourType = png[25];
    const unsigned channels = colourType < 7 ? kChannels[colourType] : 0;
    if (channels == 0 || depth == 0 || depth > 16) return fail("not a whole PNG (unknown pixel format)");
    const unsigned long long rowBytes = (w * channels * depth + 7) / 8;
    if (h * (rowBytes + 1) > static_cast<unsigned long long>(png.size()) * kMostInflated)
        return fail(std::to_string(w) + " x " + std::to_string(h) + " pixels cannot be held in a file of " +
                    std::to_string(png.size()) + " bytes");
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace Velmora::Platform
