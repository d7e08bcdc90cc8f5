#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Json.h"

namespace Velmora::Testing {

// A file's bytes, or "" when there is none.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A JSON file as read back; a file that is missing or not JSON fails the test that reads it.
inline Platform::Json ReadJson(const std::filesystem::path& file) {
    Platform::Json j;
    EXPECT_TRUE(Platform::JsonText::Parse(ReadText(file), j)) << file;
    return j;
}

}  // namespace Velmora::Testing
