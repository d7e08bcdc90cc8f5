#include "platform/AppEnvironment.h"

namespace Velmora::Platform {

void AppEnvironment::SetDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    m_files = std::make_unique<FileSystem>(folder);
    // Saves killed half-way leave their temporary files; this run is the one to tidy them.
    m_files->RemoveStaleTemporaries();
}

FileSystem& AppEnvironment::Files() {
    if (!m_files) SetDataFolder(FileSystem::DefaultDataFolder());
    return *m_files;
}

const std::filesystem::path& AppEnvironment::DataFolder() { return Files().Root(); }

}  // namespace Velmora::Platform
