#pragma once
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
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

    // none with the reason in error when the stream is not a usable WAV file (not RIFF,
    // truncated, unsupported or inconsistent format, no data).
    static std::optional<WavFile> Parse(std::istream& in, std::string& error);
    static std::optional<WavFile> Read(const std::filesystem::path& file, std::string& error);
    // The file starts as a RIFF file does (it may still be a broken one).
    static bool LooksLikeWav(const std::filesystem::path& file);
};

}  // namespace Velmora::Platform
