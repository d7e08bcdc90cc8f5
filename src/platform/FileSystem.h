#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {

// Files under one root folder, normally the app's persistent data folder.
// Every path given to it is relative to the root; absolute paths, ".." components
// and empty paths are refused, so names from outside data never leave the root.
// Writes are atomic: a reader sees the old content or the new, never a mix.
class FileSystem {
public:
    explicit FileSystem(std::filesystem::path root);

    // SDL's per-user preference folder for the app (created if missing).
    static std::filesystem::path DefaultDataFolder();

    const std::filesystem::path& Root() const { return m_root; }

    // none, silently, when nothing is there; none with an error when it cannot be read.
    std::optional<std::string> ReadText(const std::filesystem::path& rel) const;
    std::optional<std::vector<std::uint8_t>> ReadBinary(const std::filesystem::path& rel) const;

    // Creates missing parent folders, then replaces the file atomically.
    bool WriteText(const std::filesystem::path& rel, std::string_view text);
    bool WriteBinary(const std::filesystem::path& rel, std::span<const std::uint8_t> bytes);

    bool Exists(const std::filesystem::path& rel) const;
    // Removes a file or an empty folder; false, silently, when nothing was there.
    bool Delete(const std::filesystem::path& rel);
    // Creates the folder and its parents; true when it exists afterwards.
    bool CreateFolder(const std::filesystem::path& rel);
    // Renames a file that could not be used to "<name>.unreadable-<UTC seconds>[-N]"
    // beside it, so it is kept rather than lost; returns the new relative path.
    std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& rel);
    // root/rel; an empty path (with an error) when rel is refused.
    std::filesystem::path FullPath(const std::filesystem::path& rel) const;

private:
    std::optional<std::filesystem::path> Resolve(const std::filesystem::path& rel,
                                                 std::string_view operation) const;
    std::optional<std::string> ReadAll(const std::filesystem::path& full) const;
    bool WriteAtomic(const std::filesystem::path& rel, const void* data, std::size_t size);

    std::filesystem::path m_root;
};

}  // namespace Velmora::Platform
