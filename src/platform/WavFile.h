#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>

namespace Velmora::Platform {

// The format and length of a RIFF WAVE file, read from its chunk headers without decoding
// samples: integer PCM of 8, 16, 24 or 32 bits or float of 32 or 64 bits, 1 to 8 channels,
// any rate. Little-endian RIFF only.
class WavFile {
public:
    enum class Encoding { Pcm, Float };

    Encoding encoding = Encoding::Pcm;
    int channels = 0;
    std::uint32_t sampleRate = 0;
    int bitsPerSample = 0;
    std::uint64_t dataBytes = 0;

    // Sample frames in the data chunk (a trailing partial frame is not counted).
    std::uint64_t Frames() const;
    double LengthSeconds() const;

    // Sound files read at all: no larger than this, no longer than kMaxSeconds of sound, at
    // a sample rate of at most kMaxSampleRate (a music loop is well under a minute).
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr double kMaxSeconds = 300.0;
    static constexpr std::uint32_t kMaxSampleRate = 384000;

    // none with the reason in error when the bytes are not a usable WAV file (not RIFF,
    // truncated, unsupported or inconsistent format, no data). Every size in the headers is
    // checked against the bytes there are; nothing is allocated from them.
    static std::optional<WavFile> FromMemory(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<WavFile> Parse(std::istream& in, std::string& error);
    // The bytes start as a RIFF file does (it may still be a broken one).
    static bool LooksLikeWav(std::span<const std::uint8_t> bytes);
};

}  // namespace Velmora::Platform
