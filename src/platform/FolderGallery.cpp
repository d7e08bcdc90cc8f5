/*
 * Writes PNG files into one folder and works out which folder that is on a desktop. Saving checks
 * the name, then hands the bytes to a FileSystem rooted at the gallery folder. The choice of
 * folder is in two halves: UserPicturesFolder gathers the environment values and the text of
 * user-dirs.dirs, and PicturesFolder decides from those values alone, without touching the disk.
 */
#include "platform/FolderGallery.h"

#include <cstdlib>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/RegularFile.h"

namespace Velmora::Platform {

namespace {

constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

// The value of XDG_PICTURES_DIR="..." in user-dirs.dirs, "$HOME/" expanded; empty when the
// file does not say (or says something other than an absolute path or one under $HOME).
std::string PicturesFromUserDirs(std::string_view text, std::string_view home) {
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Moves on before the line is judged, so that each continue below reaches the next line
        // instead of repeating this one. Without a final newline this becomes text.size() + 1,
        // which ends the loop.
        at = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.substr(0, kKey.size()) != kKey) continue;
        line.remove_prefix(kKey.size());
        const std::size_t close = line.find('"');
        if (close == std::string_view::npos) continue;
        std::string_view value = line.substr(0, close);
        constexpr std::string_view kHome = "$HOME";
        if (value.substr(0, kHome.size()) == kHome) {
            if (home.empty()) continue;
            value.remove_prefix(kHome.size());
            // With home "/home/u", "$HOME/Art" gives "/home/u/Art" and a bare "$HOME" gives the
            // home folder itself. "$HOMEWORK/Art" leaves "WORK/Art", which names another variable,
            // so the line is skipped.
            if (!value.empty() && value.front() != '/') continue;
            return std::string(home) + std::string(value);
        }
        if (!value.empty() && value.front() == '/') return std::string(value);
    }
    return {};
}

}  // namespace

FolderGallery::FolderGallery(std::filesystem::path folder) : m_folder(std::move(folder)) {}

bool FolderGallery::SavePicture(std::string_view fileName, std::span<const std::uint8_t> png) {
    if (!IsPlainFileName(fileName)) {
        Log::Warning("the picture was not kept: \"" + LogText::Printable(fileName) +
                     "\" is not a plain file name");
        return false;
    }
    std::string reason;
    FileSystem folder(m_folder);
    // A picture already kept under this name is replaced. The overload with a reason does not log,
    // so a failed write gives the one warning below.
    if (!folder.WriteBinary(std::filesystem::path(std::string(fileName)), png, reason)) {
        Log::Warning("the picture was not kept in the gallery (" + reason + ")");
        return false;
    }
    Log::Info("picture kept: " + (m_folder / std::string(fileName)).string());
    return true;
}

std::filesystem::path FolderGallery::PicturesFolder(const char* xdgPicturesDir, const char* home,
                                                    const char* configText) {
    // A relative value would depend on the working folder, so it is passed over like an unset one.
    if (xdgPicturesDir && xdgPicturesDir[0] == '/') return xdgPicturesDir;
    const std::string_view homeText = home ? home : "";
    if (configText) {
        std::string fromFile = PicturesFromUserDirs(configText, homeText);
        if (!fromFile.empty()) return fromFile;
    }
    if (!homeText.empty()) return std::filesystem::path(homeText) / "Pictures";
    // No home at all: the working folder rather than the file system's root.
    return std::filesystem::path("Pictures");
}

std::filesystem::path FolderGallery::UserPicturesFolder() {
    const char* home = std::getenv("HOME");
    std::filesystem::path config;
    // An empty HOME is treated as unset here, since joining it would give the relative path
    // ".config".
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); configHome && configHome[0] == '/')
        config = configHome;
    else if (home && home[0])
        config = std::filesystem::path(home) / ".config";
    std::string text;
    bool haveText = false;
    if (!config.empty()) {
        // A failed read leaves haveText false, and the choice falls through to the home folder's
        // "Pictures".
        RegularFile::Result read = RegularFile::Read(config / "user-dirs.dirs", kMaxUserDirsBytes);
        if (read.Ok()) {
            text = std::move(read.bytes);
            haveText = true;
        }
    }
    return PicturesFolder(std::getenv("XDG_PICTURES_DIR"), home, haveText ? text.c_str() : nullptr);
}

std::filesystem::path FolderGallery::GameFolder() {
    return UserPicturesFolder() / "Treatworks";
}

}  // namespace Velmora::Platform
