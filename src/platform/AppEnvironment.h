#pragma once
#include <filesystem>
#include <memory>

#include "platform/FileSystem.h"

namespace Velmora::Platform {

// Where this run keeps its files: the persistent data folder (SDL's per-user preference
// folder, or --data-dir). Its game context owns it.
class AppEnvironment {
public:
    void SetDataFolder(const std::filesystem::path& folder);
    FileSystem& Files();
    const std::filesystem::path& DataFolder();

private:
    std::unique_ptr<FileSystem> m_files;
};

}  // namespace Velmora::Platform
