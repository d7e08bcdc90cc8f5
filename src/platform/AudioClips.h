#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"

namespace Velmora::Platform {

// Clips of the packaged resources, through the current audio output: "audio/tap" names
// content/audio/tap.wav (or .ogg). Loaded clips are cached by path until the output changes.
// Paths stay inside the content folder: absolute paths and ".." are refused.
class AudioClips {
public:
    // A new folder empties the cache.
    static void SetContentFolder(const std::filesystem::path& contentDir);
    static const std::filesystem::path& ContentFolder();
    // One clip; none with one warning per path when the clip is missing, refused or cannot
    // be decoded. An explicit ".wav" or ".ogg" picks that file.
    static std::shared_ptr<AudioClip> Load(std::string_view clipPath);
    // Every .wav and .ogg directly in a folder ("audio"), one per clip name, sorted by clip
    // name; an unreadable file is skipped with one warning, a missing folder gives none.
    static std::vector<std::shared_ptr<AudioClip>> LoadFolder(std::string_view folder);
    // Forgets the cache (the output changed, tests).
    static void Clear();

    // Without loading anything, for the content checker: the file Load would read for a clip
    // path under contentDir (empty when there is none or the path is refused), and the clip
    // names LoadFolder would give for a folder, sorted.
    static std::filesystem::path FileOf(const std::filesystem::path& contentDir, std::string_view clipPath);
    static std::vector<std::string> NamesInFolder(const std::filesystem::path& contentDir,
                                                  std::string_view folder);
};

}  // namespace Velmora::Platform
