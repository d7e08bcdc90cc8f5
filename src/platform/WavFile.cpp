/*
 * Walks the chunks of a RIFF WAVE file to find its sample format and the size of its sound data,
 * without reading the samples. Parse and FromMemory wrap a stream or a byte span in a source with
 * the same Read, and both hand it to ParseChunks with the real size. ParseChunks checks the
 * header, passes the first fmt chunk to ReadFormat and takes the data size from the first data
 * chunk. The length is checked last, as it needs both chunks. A failure returns none and leaves
 * its reason in error.
 */
#include "platform/WavFile.h"

#include <array>
#include <cstring>
#include <string>

namespace Velmora::Platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Where the chunks are read from: a stream or bytes in memory. Read copies n bytes at pos,
// false when there are not that many.
struct StreamSource {
    std::istream& in;
    bool Read(std::uint64_t pos, unsigned char* out, std::size_t n) const {
        // A short read leaves the fail bit set, and later reads would then fail too; clearing it
        // makes each call independent of the one before.
        in.clear();
        in.seekg(static_cast<std::streamoff>(pos));
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        return in.gcount() == static_cast<std::streamsize>(n);
    }
};

struct MemorySource {
    std::span<const std::uint8_t> bytes;
    bool Read(std::uint64_t pos, unsigned char* out, std::size_t n) const {
        // Compares by subtraction because pos + n could wrap; the first test keeps the subtraction
        // from going below zero.
        if (pos > bytes.size() || bytes.size() - pos < n) return false;
        std::memcpy(out, bytes.data() + pos, n);
        return true;
    }
};

// Fills the format fields from a fmt chunk body; false with the reason.
bool ReadFormat(const unsigned char* fmt, std::uint32_t size, WavFile& wav, std::string& error) {
    // The caller guarantees at least 16 bytes. size is the size the chunk declares, while the
    // buffer holds no more than the first 40 bytes of it.
    std::uint16_t tag = U16(fmt);
    wav.channels = U16(fmt + 2);
    wav.sampleRate = U32(fmt + 4);
    std::uint16_t blockAlign = U16(fmt + 12);
    wav.bitsPerSample = U16(fmt + 14);
    if (tag == kFormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID.
        if (size < 40 || U16(fmt + 16) < 22) {
            error = "extensible fmt chunk too short";
            return false;
        }
        // From here on an extensible file is treated like a plain one, so the checks below serve
        // both.
        tag = U16(fmt + 24);
    }
    if (tag == kFormatPcm) {
        wav.encoding = WavFile::Encoding::Pcm;
        if (wav.bitsPerSample != 8 && wav.bitsPerSample != 16 && wav.bitsPerSample != 24 &&
            wav.bitsPerSample != 32) {
            error = "unsupported PCM sample size of " + std::to_string(wav.bitsPerSample) + " bits";
            return false;
        }
    } else if (tag == kFormatFloat) {
        wav.encoding = WavFile::Encoding::Float;
        if (wav.bitsPerSample != 32 && wav.bitsPerSample != 64) {
            error = "unsupported float sample size of " + std::to_string(wav.bitsPerSample) + " bits";
            return false;
        }
    } else {
        error = "unsupported sample format " + std::to_string(tag) + " (PCM or float only)";
        return false;
    }
    // Together with the sample sizes accepted above, this keeps the frame size above zero.
    if (wav.channels < 1 || wav.channels > 8) {
        error = "unsupported channel count " + std::to_string(wav.channels);
        return false;
    }
    if (wav.sampleRate == 0) {
        error = "sample rate 0";
        return false;
    }
    if (wav.sampleRate > WavFile::kMaxSampleRate) {
        error = "unsupported sample rate of " + std::to_string(wav.sampleRate) + " Hz";
        return false;
    }
    // Samples must be tightly packed: 2 channels of 24 bits need a block of 6 bytes, so 24-bit
    // samples stored in 4-byte slots (a block of 8) are refused.
    if (blockAlign != wav.channels * (wav.bitsPerSample / 8)) {
        error = "block size " + std::to_string(blockAlign) + " does not match " +
                std::to_string(wav.channels) + " channels of " + std::to_string(wav.bitsPerSample) + " bits";
        return false;
    }
    return true;
}

}  // namespace

std::uint64_t WavFile::Frames() const {
    // Integer division drops a partial frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, count
    // as 2 frames. A default-constructed WavFile has a frame size of 0 and yields 0.
    std::uint64_t frameBytes =
        static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(bitsPerSample / 8);
    return frameBytes ? dataBytes / frameBytes : 0;
}

double WavFile::LengthSeconds() const {
    return sampleRate ? static_cast<double>(Frames()) / static_cast<double>(sampleRate) : 0.0;
}

namespace {

template <class Source>
std::optional<WavFile> ParseChunks(const Source& source, std::uint64_t size, std::string& error) {
    unsigned char header[12] = {};
    if (!source.Read(0, header, sizeof header)) {
        // Too short for a full header: a second, smaller read tells a cut-off RIFF file from
        // something else.
        unsigned char magic[4] = {};
        error = source.Read(0, magic, 4) && std::memcmp(magic, "RIFF", 4) == 0 ? "truncated RIFF header"
                                                                               : "not a RIFF file";
        return std::nullopt;
    }
    if (std::memcmp(header, "RIFF", 4) != 0) {
        error = "not a RIFF file";
        return std::nullopt;
    }
    if (std::memcmp(header + 8, "WAVE", 4) != 0) {
        error = "a RIFF file but not WAVE";
        return std::nullopt;
    }

    // The RIFF size field is often wrong in the wild; the real file size bounds the chunks.
    WavFile wav;
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t pos = 12;
    // Stops once both chunks are found, so nothing after them is looked at. They may come in
    // either order, and unknown or repeated chunks are stepped over.
    while (!(haveFormat && haveData) && pos + 8 <= size) {
        unsigned char chunk[8];
        if (!source.Read(pos, chunk, sizeof chunk)) break;
        const std::uint32_t chunkSize = U32(chunk + 4);
        pos += 8;
        // The sum is 64-bit, so a declared size near 4 GB cannot wrap and seem to fit.
        const bool fits = pos + chunkSize <= size;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            if (chunkSize < 16) {
                error = "fmt chunk too short";
                return std::nullopt;
            }
            if (!fits) {
                error = "truncated fmt chunk";
                return std::nullopt;
            }
            std::array<unsigned char, 40> fmt{};
            // Longer fmt chunks are legal; only the first 40 bytes matter here, and the skip below
            // still uses the full chunkSize.
            std::uint32_t n = chunkSize < fmt.size() ? chunkSize : static_cast<std::uint32_t>(fmt.size());
            if (!source.Read(pos, fmt.data(), n)) {
                error = "truncated fmt chunk";
                return std::nullopt;
            }
            if (!ReadFormat(fmt.data(), chunkSize, wav, error)) return std::nullopt;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
            if (!fits) {
                // pos is already past the chunk header, and the loop condition kept it within
                // size, so the subtraction gives the bytes really left.
                error = "truncated data chunk (" + std::to_string(size - pos) + " of " +
                        std::to_string(chunkSize) + " bytes)";
                return std::nullopt;
            }
            wav.dataBytes = chunkSize;
            haveData = true;
        }
        // Chunks are padded to an even size.
        pos += static_cast<std::uint64_t>(chunkSize) + (chunkSize & 1u);
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no data chunk";
        return std::nullopt;
    }
    // Exactly 300 seconds still passes: 16-bit mono at 48000 Hz may have 28800000 data bytes, and
    // one more frame is refused. An empty data chunk passes too, with length 0.
    if (wav.LengthSeconds() > WavFile::kMaxSeconds) {
        error = std::to_string(static_cast<long long>(wav.LengthSeconds())) +
                " seconds of sound, more than " + std::to_string(static_cast<int>(WavFile::kMaxSeconds)) +
                " seconds a clip may have";
        return std::nullopt;
    }
    return wav;
}

}  // namespace

std::optional<WavFile> WavFile::Parse(std::istream& in, std::string& error) {
    in.clear();
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the stream failed or cannot seek; cast to unsigned, that would look like
    // an enormous file.
    std::streamoff end = in.tellg();
    if (end < 0) {
        error = "cannot read";
        return std::nullopt;
    }
    return ParseChunks(StreamSource{in}, static_cast<std::uint64_t>(end), error);
}

std::optional<WavFile> WavFile::FromMemory(std::span<const std::uint8_t> bytes, std::string& error) {
    return ParseChunks(MemorySource{bytes}, bytes.size(), error);
}

bool WavFile::LooksLikeWav(std::span<const std::uint8_t> bytes) {
    // The size test comes first so that memcmp never reads past a shorter span.
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
}

}  // namespace Velmora::Platform
