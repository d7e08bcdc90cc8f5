#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace Velmora::Platform {

// Reads a whole file that comes from outside (content, saved data, scripts, downloads).
// Anything that is not a regular file (a folder, a FIFO, a device) is refused before it
// could block or be read for ever, and so is a file larger than the caller allows. With a
// confining folder, a file whose real location (links resolved) lies outside it is refused
// too, so a link inside the content folder cannot reach the rest of the system.
class RegularFile {
public:
    enum class Status { Read, Missing, NotRegular, TooLarge, OutsideFolder, Unreadable };

    struct Result {
        Status status = Status::Missing;
        std::string bytes;   // the content when read
        std::string reason;  // when not read: why, in words for a log line
        bool Ok() const { return status == Status::Read; }
    };

    static Result Read(const std::filesystem::path& file, std::size_t maxBytes);
    static Result Read(const std::filesystem::path& file, std::size_t maxBytes,
                       const std::filesystem::path& confiningFolder);

    // True when the real location of `file` (links resolved) is inside `folder` (also resolved).
    // A missing file is judged by where its nearest existing parent really is.
    static bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder);
};

}  // namespace Velmora::Platform
