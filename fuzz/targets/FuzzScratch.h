#pragma once
#include <filesystem>
#include <string_view>

namespace Velmora::Fuzz {

// A folder of this process's own for the few files a harness cannot hand over in memory
// (content folders, data folders): in memory-backed /dev/shm where there is one, removed when
// the process ends normally.
class FuzzScratch {
public:
    // "<scratch>/<name>", created on first use; the same path for the process's lifetime.
    static std::filesystem::path Folder(std::string_view name);
    // Replaces the file's bytes; false when it cannot be written.
    static bool Write(const std::filesystem::path& file, std::string_view bytes);
    // Empties the folder (creating it when missing): no input sees what another left.
    static void Clear(const std::filesystem::path& folder);
};

}  // namespace Velmora::Fuzz
