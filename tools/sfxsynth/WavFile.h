#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Oakhaven::Sfxsynth {

// Mono 16-bit PCM WAV.
class WavFile {
public:
    static constexpr std::size_t kHeaderBytes = 44;

    static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& samples, int sampleRate);
    // Writes beside `path` and renames over it, so a build never sees half a file. False when
    // the file could not be written; `path` is then left as it was.
    static bool WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

}  // namespace Oakhaven::Sfxsynth
