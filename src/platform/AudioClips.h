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
class AudioClips {
public:
    static void SetContentFolder(const std::filesystem::path& contentDir);
    // One clip; none with one warning when the clip is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(std::string_view clipPath);
    // Every clip directly in a folder ("audio"), sorted by clip name; an unreadable file is
    // skipped with one warning, a missing folder gives none.
    static std::vector<std::shared_ptr<AudioClip>> LoadFolder(std::string_view folder);
    // Forgets the cache (the output changed, tests).
    static void Clear();
};

}  // namespace Velmora::Platform
