/*
 * Turns the bytes of a sound file into a checked clip: its raw contents plus its length in
 * seconds. Read fetches the file under a size limit and hands the bytes to Length, which picks the
 * Ogg or the WAV path and measures them. On failure both give none and leave the reason in error,
 * so a SoundFile comes into being only once its length is known.
 */
#include "platform/SoundFile.h"

#include <cstring>

#include "platform/RegularFile.h"
#include "platform/WavFile.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY

namespace Velmora::Platform {

namespace {

// Fractions are cut off, not rounded: 754.9 seconds reads as 754.
std::string TooLong(double seconds) {
    return std::to_string(static_cast<long long>(seconds)) + " seconds of sound, more than " +
           std::to_string(static_cast<int>(WavFile::kMaxSeconds)) + " seconds a clip may have";
}

}  // namespace

std::optional<float> SoundFile::Length(std::span<const std::uint8_t> bytes, std::string& error) {
    // By content, not by extension: a renamed file still reads.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        int code = 0;
        // The decoder reads straight from the caller's memory without copying it, so bytes must
        // outlive the handle.
        stb_vorbis* vorbis =
            stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
        if (!vorbis) {
            error = "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
            return std::nullopt;
        }
        // Asked before the close, which frees the decoder.
        const float length = stb_vorbis_stream_length_in_seconds(vorbis);
        stb_vorbis_close(vorbis);
        if (!(length <= WavFile::kMaxSeconds)) {
            error = TooLong(length);
            return std::nullopt;
        }
        return length;
    }
    std::optional<WavFile> wav = WavFile::FromMemory(bytes, error);
    if (!wav) return std::nullopt;
    return static_cast<float>(wav->LengthSeconds());
}

std::optional<SoundFile> SoundFile::Read(const std::filesystem::path& file, std::string& error) {
    RegularFile::Result read = RegularFile::Read(file, WavFile::kMaxFileBytes);
    if (!read.Ok()) {
        error = read.reason;
        return std::nullopt;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(read.bytes.data()),
                                              read.bytes.size());
    std::optional<float> length = Length(bytes, error);
    if (!length) return std::nullopt;
    SoundFile sound;
    // Moved only after Length has returned, since the span above looks into read.bytes.
    sound.bytes = std::move(read.bytes);
    sound.length = *length;
    return sound;
}

}  // namespace Velmora::Platform

// The decoder itself, compiled here only; it is third-party code, held to its own warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop
