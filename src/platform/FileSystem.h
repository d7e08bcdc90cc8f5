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
    // The largest file it reads: far beyond any save of ours, small enough to read whole.
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    explicit FileSystem(std::filesystem::path root);

    // SDL's per-user preference folder for the app (created if missing).
    static std::filesystem::path DefaultDataFolder();

    const std::filesystem::path& Root() const { return m_root; }

    // none, silently, when nothing is there; none with an error when it cannot be read, is no
    // regular file (a folder, a FIFO, a device) or is larger than kMaxFileBytes.
    std::optional<std::string> ReadText(const std::filesystem::path& rel) const;
    std::optional<std::vector<std::uint8_t>> ReadBinary(const std::filesystem::path& rel) const;

    // Creates missing parent folders, then replaces the file atomically.
    bool WriteText(const std::filesystem::path& rel, std::string_view text);
    bool WriteBinary(const std::filesystem::path& rel, std::span<const std::uint8_t> bytes);
    // The same, but a failure is not logged: false with the path and what went wrong in reason.
    bool WriteBinary(const std::filesystem::path& rel, std::span<const std::uint8_t> bytes, std::string& reason);

    bool Exists(const std::filesystem::path& rel) const;
    // Removes a file or an empty folder; false, silently, when nothing was there.
    bool Delete(const std::filesystem::path& rel);
    // Creates the folder and its parents; true when it exists afterwards.
    bool CreateFolder(const std::filesystem::path& rel);
    // Renames a file that could not be used to "<name>.unreadable-<UTC seconds>[-N]"
    // beside it, so it is kept rather than lost; returns the new relative path.
    std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& rel);
    // Removes the temporary files that writes killed half-way left in the root folder (names
    // ".NAME.tmp-PID-N", regular files only): those of a process that is gone, and those older
    // than kStaleTemporaryAge whatever their process (its id may have been taken by another
    // since). Returns how many were removed.
    int RemoveStaleTemporaries();
    static constexpr std::int64_t kStaleTemporaryAge = 60 * 60;  // seconds
    // Whether `name` has the form of the temporary files that writes make; the process id in it
    // when it does.
    static bool IsTemporaryName(std::string_view name, long& pid);
    // root/rel; an empty path (with an error) when rel is refused.
    std::filesystem::path FullPath(const std::filesystem::path& rel) const;

private:
    std::optional<std::filesystem::path> Resolve(const std::filesystem::path& rel, std::string_view operation,
                                                 std::string* reasonOut = nullptr) const;
    std::optional<std::string> ReadAll(const std::filesystem::path& full) const;
    bool WriteAtomic(const std::filesystem::path& rel, const void* data, std::size_t size, std::string* reasonOut);

    std::filesystem::path m_root;
};

}  // namespace Velmora::Platform
