#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"

namespace Velmora::Platform {

class GameContext;

// Clips of the packaged resources, through the context's audio output: "audio/tap" names
// content/audio/tap.wav (or .ogg). Loaded clips are cached by path until the output changes.
// Paths stay inside the content folder: absolute paths, ".." and files whose links lead out of
// it are refused. A folder, a FIFO or anything else that is not a regular file in a clip's
// place is reported, never read (SoundFile).
class AudioClips {
public:
    explicit AudioClips(GameContext& context);
    AudioClips(const AudioClips&) = delete;
    AudioClips& operator=(const AudioClips&) = delete;

    // A new folder empties the cache.
    void SetContentFolder(const std::filesystem::path& contentDir);
    const std::filesystem::path& ContentFolder() const { return m_contentDir; }
    // One clip; none with one warning per path when the clip is missing, refused or cannot
    // be decoded. An explicit ".wav" or ".ogg" picks that file.
    std::shared_ptr<AudioClip> Load(std::string_view clipPath);
    // Every .wav and .ogg directly in a folder ("audio"), one per clip name, sorted by clip
    // name; an unreadable file is skipped with one warning, a missing folder gives none.
    std::vector<std::shared_ptr<AudioClip>> LoadFolder(std::string_view folder);
    // Forgets the cache (tests).
    void Clear();

    // Without loading anything, for the content checker: the file Load would read for a clip
    // path under contentDir (empty when there is none or the path is refused), and the clip
    // names LoadFolder would give for a folder, sorted.
    static std::filesystem::path FileOf(const std::filesystem::path& contentDir, std::string_view clipPath);
    static std::vector<std::string> NamesInFolder(const std::filesystem::path& contentDir,
                                                  std::string_view folder);

private:
    // Misses are kept too (as none), so that a missing clip is reported once, not per play.
    using Cache = std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>;
    // The cache, emptied first when the output changed since it was filled.
    Cache& Fresh();

    // The owner: clips load through its output.
    GameContext& m_context;
    std::filesystem::path m_contentDir{"content"};
    Cache m_clips;
    unsigned long long m_generation = 0;
};

}  // namespace Velmora::Platform
