/*
 * Opens a file, checks its type and size on the open descriptor, then reads it in chunks up to the
 * caller's limit. Failures come back as a status with a reason, and the descriptor is closed on
 * each way out. The overload with a folder first asks IsInside, which compares resolved paths, and
 * then uses the plain read.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace Velmora::Platform {

namespace fs = std::filesystem;

namespace {

RegularFile::Result Refused(RegularFile::Status status, std::string reason) {
    RegularFile::Result result;
    result.status = status;
    result.reason = std::move(reason);
    return result;
}

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

}  // namespace

RegularFile::Result RegularFile::Read(const fs::path& file, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once; the type check follows.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR means that a parent in the path is itself a file, so the file cannot exist
        // either.
        if (error == ENOENT || error == ENOTDIR) return Refused(Status::Missing, "file not found");
        return Refused(Status::Unreadable, ErrnoText(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        return Refused(Status::Unreadable, ErrnoText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused(Status::NotRegular,
                       S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file");
    }
    const auto size = static_cast<unsigned long long>(info.st_size);
    if (size > maxBytes) {
        ::close(fd);
        return Refused(Status::TooLarge,
                       "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(size) + ")");
    }
    Result result;
    // The size has passed the limit check, so this reserves at most maxBytes.
    result.bytes.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the read before any byte came; the read is simply tried again.
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return Refused(Status::Unreadable, ErrnoText(error));
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (result.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            return Refused(Status::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    result.status = Status::Read;
    return result;
}

RegularFile::Result RegularFile::Read(const fs::path& file, std::size_t maxBytes,
                                      const fs::path& confiningFolder) {
    if (!IsInside(file, confiningFolder)) {
        std::error_code ec;
        // Looks at the link itself and not at its target, so a dangling link that got here counts
        // as present and is reported as leading outside.
        if (!fs::exists(fs::symlink_status(file, ec))) return Refused(Status::Missing, "file not found");
        return Refused(Status::OutsideFolder, "leads outside the content folder");
    }
    return Read(file, maxBytes);
}

bool RegularFile::IsInside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path realFolder = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path realFile = fs::weakly_canonical(file, ec);
    if (ec) return false;
    fs::path base = realFolder;
    if (!base.has_filename()) base = base.parent_path();  // a trailing separator
    // Compares whole path components: /data/content2/a is not inside /data/content, although the
    // text starts the same. The folder itself counts as inside.
    const auto [b, f] = std::mismatch(base.begin(), base.end(), realFile.begin(), realFile.end());
    return b == base.end();
}

}  // namespace Velmora::Platform
