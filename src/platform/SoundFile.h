#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace Velmora::Platform {

// A sound clip's file as every audio output accepts it: a regular file (never a folder, a FIFO
// or a device, which could block) of at most WavFile::kMaxFileBytes, holding a WAV file that
// WavFile reads or an Ogg Vorbis stream, of at most WavFile::kMaxSeconds. The sound card and
// the simulated output take exactly the same files, so that what a headless run accepts plays
// on a device and the other way round.
class SoundFile {
public:
    std::string bytes;    // the whole file
    float length = 0.0f;  // seconds

    // none with the reason in error.
    static std::optional<SoundFile> Read(const std::filesystem::path& file, std::string& error);
    // The length of the clip in a file's bytes; none with the reason for anything else.
    static std::optional<float> Length(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace Velmora::Platform
