#pragma once
// Runs of the game that are about something else start as if a grown-up had accepted the
// consent panel in an earlier run: on a first start the panel takes every tap for a while.
#include <filesystem>
#include <fstream>

namespace Velmora::Testing {

inline void GiveConsent(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder / "privacypolicy.txt") << R"({"m_firstStart":false})";
}

}  // namespace Velmora::Testing
