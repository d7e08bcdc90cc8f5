// A screenshot the game wrote, read back as 8-bit RGBA.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/PngCodec.h"
#include "support/FileText.h"

namespace Velmora::Testing {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// An empty picture when the file is missing or not a PNG.
inline Picture ReadPng(const std::filesystem::path& file) {
    Picture p;
    const std::string bytes = ReadText(file);
    std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!Platform::PngCodec::Decode(data, p.width, p.height, p.rgba)) p = {};
    return p;
}

}  // namespace Velmora::Testing
