#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace Velmora::Testing {

// Writes a sound clip of the given length for the audio players: 44.1 kHz mono 16-bit PCM,
// a quiet square tone, the length rounded to the nearest sample.
inline void WriteWav(const std::filesystem::path& file, float seconds) {
    const std::uint32_t rate = 44100;
    const auto samples = static_cast<std::uint32_t>(seconds * rate + 0.5f);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);  // bytes per second
    u16(2);         // block align
    u16(16);        // bits per sample
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 600 : -600));
}

}  // namespace Velmora::Testing
