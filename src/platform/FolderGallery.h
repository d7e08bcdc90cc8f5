#pragma once
#include <filesystem>
#include <string>

#include "platform/Gallery.h"

namespace Velmora::Platform {

// The desktop's gallery: PNG files in one folder (made when the first picture comes), each
// written whole through a temporary file and a rename, so no half-written picture is ever left.
class FolderGallery : public Gallery {
public:
    explicit FolderGallery(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    bool SavePicture(std::string_view fileName, std::span<const std::uint8_t> png) override;

    // The user's own pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
    // user-dirs.dirs in $XDG_CONFIG_HOME (or ~/.config), else ~/Pictures.
    static std::filesystem::path UserPicturesFolder();
    // The same from given values (null: not set), so that it can be tried without this
    // process's environment; configText is the content of user-dirs.dirs (null: none).
    static std::filesystem::path PicturesFolder(const char* xdgPicturesDir, const char* home,
                                                const char* configText);
    // Where the game keeps its photos on a desktop: "Treatworks" in the user's pictures folder.
    static std::filesystem::path GameFolder();

private:
    std::filesystem::path m_folder;
};

}  // namespace Velmora::Platform
