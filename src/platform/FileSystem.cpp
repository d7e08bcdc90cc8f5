/*
 * Gives access to files below one root folder, which callers address by relative paths. The
 * path-taking operations first go through Resolve, which refuses paths that could leave the root,
 * and then act on the joined path. Writes go to a temporary file beside the target that is flushed
 * and renamed over it, so a reader sees the old content or the new, not a mixture. A write that is
 * interrupted can leave its temporary behind; RemoveStaleTemporaries finds such files by the name
 * layout that WriteAtomic builds and IsTemporaryName parses, so those two must change together.
 * Failures end in a log entry or, for writes that ask for it, in a reason string.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/UtcClock.h"

namespace Velmora::Platform {

namespace fs = std::filesystem;

namespace {
// Both names become segments of the data folder's path, so changing either makes the program look
// in a different folder for its saved files.
constexpr const char* kOrganisation = "Oakhaven";
constexpr const char* kApplication = "Treatworks";
// Keeps temporary names within NAME_MAX even for long target names.
constexpr std::size_t kMaxTempStem = 180;
// A bound on "-N" suffixes; beyond it something is wrong with the folder.
constexpr int kMaxAsideAttempts = 10000;

// Together with the process id this keeps the temporary names of concurrent writes apart. Relaxed
// order is enough because only the distinct number matters, not the order of other memory
// accesses.
std::atomic<std::uint64_t> g_tempCounter{0};

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

void LogFault(std::string_view operation, const fs::path& path, std::string_view reason) {
    std::string message = "FileSystem: ";
    message += operation;
    message += " '";
    message += path.string();
    message += "': ";
    message += reason;
    Log::Error(message);
}

// Logged, or handed back to a caller that says what went wrong in its own words.
void Fault(std::string_view operation, const fs::path& path, std::string_view reason, std::string* out) {
    // With a string to fill, nothing is logged and the operation's name is left out; reporting is
    // then up to the caller.
    if (!out) {
        LogFault(operation, path, reason);
        return;
    }
    *out = path.string();
    *out += ": ";
    *out += reason;
}

// write may accept only part of the data: of 10 bytes it may take 4, and the loop goes on with the
// other 6. A signal before any byte was written is retried. With size 0 it succeeds at once, so
// empty files are possible; error is set only on failure.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size, int& error) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable. Some filesystems cannot sync a folder; that is
// not a failure of the write.
bool SyncFolder(const fs::path& folder, int& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    // Saved before close, which may overwrite errno.
    if (!ok) error = errno;
    ::close(fd);
    return ok;
}
}  // namespace

FileSystem::FileSystem(fs::path root) : m_root(std::move(root)) {}

fs::path FileSystem::DefaultDataFolder() {
    if (char* pref = SDL_GetPrefPath(kOrganisation, kApplication)) {
        fs::path folder(pref);
        // SDL allocated the string, so SDL must free it; the path above already holds its own
        // copy.
        SDL_free(pref);
        // SDL ends the path with a separator; drop it so the path compares cleanly.
        if (!folder.has_filename()) folder = folder.parent_path();
        return folder;
    }
    std::string reason = SDL_GetError();
    fs::path folder;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = fs::path(home) / ".local" / "share" / kOrganisation / kApplication;
    } else {
        // Without HOME the folder is relative to the current working directory.
        folder = fs::path(kOrganisation) / kApplication;
    }
    Log::Warning("FileSystem: no preference folder from SDL (" + reason + "), using '" + folder.string() +
                 "'");
    std::error_code ec;
    // A failure here is only logged and the path is returned all the same, so later reads and
    // writes report their own errors.
    fs::create_directories(folder, ec);
    if (ec) LogFault("create data folder", folder, ec.message());
    return folder;
}

// Judges only the text of the path, so it also works for files that do not exist yet. On refusal
// it reports through Fault and returns nullopt.
std::optional<fs::path> FileSystem::Resolve(const fs::path& rel, std::string_view operation,
                                           std::string* reasonOut) const {
    // Stays empty while the path is acceptable. It points only at string literals, so the view
    // cannot outlive its text.
    std::string_view reason;
    if (rel.empty()) {
        reason = "empty path";
    } else if (rel.has_root_path()) {
        reason = "absolute path refused";
    } else {
        // Any '..' is refused, even in "a/../b", which would end up inside the root again.
        for (const fs::path& part : rel) {
            if (part == "..") {
                reason = "'..' refused";
                break;
            }
        }
        // "." or "a/.." would name the root itself.
        if (reason.empty() && rel.lexically_normal() == ".") reason = "path names the data folder itself";
    }
    if (!reason.empty()) {
        Fault(operation, rel, reason, reasonOut);
        return std::nullopt;
    }
    return m_root / rel;
}

std::optional<std::string> FileSystem::ReadAll(const fs::path& full) const {
    // A FIFO, a device or a folder in a file's place is refused before it could block the
    // start, and so is a file too large to be one of ours.
    RegularFile::Result read = RegularFile::Read(full, kMaxFileBytes);
    if (read.Ok()) return std::move(read.bytes);
    // A missing file gives nullopt without a log entry; other failures are logged, but the caller
    // gets the same nullopt.
    if (read.status != RegularFile::Status::Missing) LogFault("read", full, read.reason);
    return std::nullopt;
}

std::optional<std::string> FileSystem::ReadText(const fs::path& rel) const {
    auto full = Resolve(rel, "read");
    if (!full) return std::nullopt;
    return ReadAll(*full);
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBinary(const fs::path& rel) const {
    auto full = Resolve(rel, "read");
    if (!full) return std::nullopt;
    auto content = ReadAll(*full);
    if (!content) return std::nullopt;
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

bool FileSystem::WriteText(const fs::path& rel, std::string_view text) {
    return WriteAtomic(rel, text.data(), text.size(), nullptr);
}

bool FileSystem::WriteBinary(const fs::path& rel, std::span<const std::uint8_t> bytes) {
    return WriteAtomic(rel, bytes.data(), bytes.size(), nullptr);
}

// The reason is written only on failure; after a success it keeps whatever it held before.
bool FileSystem::WriteBinary(const fs::path& rel, std::span<const std::uint8_t> bytes, std::string& reason) {
    return WriteAtomic(rel, bytes.data(), bytes.size(), &reason);
}

// The order is what protects the old file: write, flush, close, rename, then flush the folder. Up
// to the rename the target is untouched, and a failure on the way removes the temporary.
bool FileSystem::WriteAtomic(const fs::path& rel, const void* data, std::size_t size, std::string* reasonOut) {
    auto resolved = Resolve(rel, "write", reasonOut);
    if (!resolved) return false;
    const fs::path& full = *resolved;
    std::string name = full.filename().string();
    // "a/" has an empty last part and "a/." has "."; neither gives a file name to write to.
    if (name.empty() || name == ".") {
        Fault("write", full, "path names a folder, not a file", reasonOut);
        return false;
    }
    fs::path folder = full.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Fault("write", full, "cannot create folder: " + ec.message(), reasonOut);
        return false;
    }

    // Same folder as the target, so the rename never crosses filesystems.
    std::string tempName = ".";
    // For "save.json", process 4321 and counter 7 the result is ".save.json.tmp-4321-7". Long
    // names are cut and may then share a stem, but the counter still tells them apart.
    tempName.append(name, 0, kMaxTempStem);
    tempName.append(".tmp-");
    tempName.append(std::to_string(::getpid()));
    tempName.push_back('-');
    tempName.append(std::to_string(g_tempCounter.fetch_add(1, std::memory_order_relaxed)));
    fs::path temp = folder / tempName;
    // O_EXCL makes the open fail if the name is already there, instead of writing into another
    // writer's file. The mode, reduced by the umask, becomes that of the target, since the rename
    // puts this new file in its place.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fault("write", full, "cannot create temporary file: " + ErrnoText(errno), reasonOut);
        return false;
    }

    int error = 0;
    // Empty means that every step so far has worked. Later steps check it, so the first failure is
    // the one reported.
    std::string_view step;
    if (!WriteFully(fd, static_cast<const std::uint8_t*>(data), size, error)) {
        step = "write failed: ";
    } else if (::fsync(fd) != 0) {
        error = errno;
        step = "flush failed: ";
    }
    // close can report a deferred write error, so it counts too.
    if (::close(fd) != 0 && step.empty()) {
        error = errno;
        step = "close failed: ";
    }
    // The data was flushed before this point; renaming earlier could leave the target's name on
    // incomplete content after a crash.
    if (step.empty() && ::rename(temp.c_str(), full.c_str()) != 0) {
        error = errno;
        step = "rename failed: ";
    }
    if (!step.empty()) {
        ::unlink(temp.c_str());
        Fault("write", full, std::string(step) + ErrnoText(error), reasonOut);
        return false;
    }
    // The rename has already happened here, so false means that the new content is in place but
    // may not survive a power loss.
    if (!SyncFolder(folder, error)) {
        Fault("write", full, "folder flush failed: " + ErrnoText(error), reasonOut);
        return false;
    }
    return true;
}

// False also covers a refused path and a failed check. Links are followed, so one whose target is
// gone counts as absent.
bool FileSystem::Exists(const fs::path& rel) const {
    auto full = Resolve(rel, "check");
    if (!full) return false;
    std::error_code ec;
    bool exists = fs::exists(*full, ec);
    if (ec) {
        LogFault("check", *full, ec.message());
        return false;
    }
    return exists;
}

// Returns true only if something was removed; a missing file gives false without a log entry. An
// empty folder is removed too, while one with content is an error.
bool FileSystem::Delete(const fs::path& rel) {
    auto full = Resolve(rel, "delete");
    if (!full) return false;
    std::error_code ec;
    bool removed = fs::remove(*full, ec);
    if (ec) {
        LogFault("delete", *full, ec.message());
        return false;
    }
    return removed;
}

// Creates missing parents as well, and succeeds if the folder already exists.
bool FileSystem::CreateFolder(const fs::path& rel) {
    auto full = Resolve(rel, "create folder");
    if (!full) return false;
    std::error_code ec;
    fs::create_directories(*full, ec);
    if (ec) {
        LogFault("create folder", *full, ec.message());
        return false;
    }
    return true;
}

// Renames the file within its folder and returns its new path. Nullopt means either that there was
// nothing to move or that the move failed, which is logged.
std::optional<fs::path> FileSystem::MoveAside(const fs::path& rel) {
    auto resolved = Resolve(rel, "move aside");
    if (!resolved) return std::nullopt;
    const fs::path& full = *resolved;
    std::error_code ec;
    // Looks at the link itself, so a dangling link still counts as present and gets moved. The
    // type is tested rather than ec, because a missing file can set ec as well.
    fs::file_status status = fs::symlink_status(full, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (status.type() == fs::file_type::none) {
        LogFault("move aside", full, ec.message());
        return std::nullopt;
    }
    std::string name = full.filename().string();
    if (name.empty() || name == ".") {
        LogFault("move aside", full, "path names a folder without a name");
        return std::nullopt;
    }

    // If the clock gives 500, "save.json" becomes "save.json.unreadable-500"; a second one in the
    // same second gets "-2" appended.
    std::string base = name + ".unreadable-" + std::to_string(UtcClock::NowSeconds());
    fs::path folder = full.parent_path();
    for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
        std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        fs::file_status taken = fs::symlink_status(folder / candidate, ec);
        if (taken.type() == fs::file_type::none) {
            LogFault("move aside", full, ec.message());
            return std::nullopt;
        }
        if (taken.type() != fs::file_type::not_found) continue;
        // Checked first because rename would silently replace a file of that name.
        if (::rename(full.c_str(), (folder / candidate).c_str()) != 0) {
            LogFault("move aside", full, ErrnoText(errno));
            return std::nullopt;
        }
        // Relative to the root like the argument, so it can be passed straight back to the other
        // methods.
        return rel.parent_path() / candidate;
    }
    LogFault("move aside", full, "no free name");
    return std::nullopt;
}

bool FileSystem::IsTemporaryName(std::string_view name, long& pid) {
    // "." + up to kMaxTempStem characters of the target's name + ".tmp-" + pid + "-" + counter.
    auto digitsBefore = [&name](std::size_t end) {
        std::size_t start = end;
        while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
        return start;
    };
    // Parsed from the right, because the target's own name may contain digits, dashes or even the
    // marker. In ".save.json.tmp-4321-7" the counter starts at 20, the pid spans 15 to 19 and the
    // stem is 15 - 5 - 1 = 9 characters.
    const std::size_t counterStart = digitsBefore(name.size());
    if (counterStart == name.size() || counterStart == 0 || name[counterStart - 1] != '-') return false;
    const std::size_t pidEnd = counterStart - 1;
    const std::size_t pidStart = digitsBefore(pidEnd);
    if (pidStart == pidEnd) return false;
    constexpr std::string_view kMarker = ".tmp-";
    // The extra 2 stand for the leading dot and at least one character of the stem. Testing the
    // length first also keeps the subtraction in substr from wrapping below zero.
    if (pidStart < kMarker.size() + 2 || name.substr(pidStart - kMarker.size(), kMarker.size()) != kMarker)
        return false;
    const std::size_t stem = pidStart - kMarker.size() - 1;
    if (name[0] != '.' || stem > kMaxTempStem) return false;
    long value = 0;
    // Too many digits fail as out of range. Zero is refused because kill would take it as the
    // caller's own process group, and the upper bound keeps the later cast to pid_t from changing
    // the value.
    const auto [end, error] = std::from_chars(name.data() + pidStart, name.data() + pidEnd, value);
    if (error != std::errc() || end != name.data() + pidEnd || value <= 0 ||
        value > static_cast<long>(std::numeric_limits<pid_t>::max()))
        return false;
    pid = value;
    return true;
}

// Looks at the entries directly in m_root, without descending into subfolders, and returns how
// many files it removed.
int FileSystem::RemoveStaleTemporaries() {
    std::error_code ec;
    fs::directory_iterator it(m_root, ec);
    if (ec) {
        // A root that does not exist yet has nothing to clean up.
        if (ec != std::errc::no_such_file_or_directory) LogFault("clean up", m_root, ec.message());
        return 0;
    }
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        long pid = 0;
        if (!IsTemporaryName(path.filename().string(), pid)) continue;
        std::error_code entryError;
        // Links and folders of that name are not ours to remove.
        if (it->symlink_status(entryError).type() != fs::file_type::regular) continue;
        // Signal 0 delivers nothing and only tests for the process. ESRCH alone means that it is
        // gone; a refusal for lack of permission shows that it still exists.
        const bool gone = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        bool old = false;
        // Age is the second criterion because a process id can be reused, which makes a dead
        // writer look alive. If the time cannot be read, old stays false and only the process test
        // counts.
        const auto written = fs::last_write_time(path, entryError);
        if (!entryError) old = now - written > std::chrono::seconds(kStaleTemporaryAge);
        if (!gone && !old) continue;
        // A file that has vanished in the meantime is neither counted nor logged.
        if (::unlink(path.c_str()) == 0) {
            ++removed;
        } else if (errno != ENOENT) {
            LogFault("clean up", path, ErrnoText(errno));
        }
    }
    // A failed step ends the walk; what it removed so far stays removed.
    if (ec) LogFault("clean up", m_root, ec.message());
    if (removed > 0)
        Log::Info("FileSystem: removed " + std::to_string(removed) + " temporary file" +
                  (removed == 1 ? "" : "s") + " left by interrupted saves in '" + m_root.string() + "'");
    return removed;
}

// A refused path gives an empty path, so callers must check for that before using the result.
fs::path FileSystem::FullPath(const fs::path& rel) const {
    auto full = Resolve(rel, "resolve");
    if (!full) return {};
    return *full;
}

}  // namespace Velmora::Platform
