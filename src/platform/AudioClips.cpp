#include "platform/AudioClips.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "platform/AudioOutput.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace Velmora::Platform {

namespace {

namespace fs = std::filesystem;

// The build tool writes .wav; .ogg is for hand-made sounds. When both exist the .wav wins.
constexpr const char* kExtensions[] = {".wav", ".ogg"};

bool IsClipFile(const fs::path& file) {
    const std::string ext = file.extension().string();
    return std::find(std::begin(kExtensions), std::end(kExtensions), ext) != std::end(kExtensions);
}

// Inside the content folder: relative and without "..".
bool StaysInside(std::string_view path) {
    const fs::path p(path);
    if (p.has_root_path()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

bool IsFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// The file of a clip path that stays inside the content folder, or empty. A regular file wins;
// without one, whatever stands in its place (a folder, a FIFO, a dangling link) is given, so
// that loading it says what is wrong.
fs::path ClipFileOf(std::string_view clipPath, const fs::path& contentDir, bool orInPlace) {
    const fs::path base = contentDir / fs::path(clipPath);
    if (IsClipFile(base)) return IsFile(base) || (orInPlace && Exists(base)) ? base : fs::path();
    fs::path inPlace;
    for (const char* ext : kExtensions) {
        fs::path candidate = base;
        candidate += ext;
        if (IsFile(candidate)) return candidate;
        if (orInPlace && inPlace.empty() && Exists(candidate)) inPlace = candidate;
    }
    return inPlace;
}

// Clip name -> its file, for the clips directly in dir.
std::map<std::string, fs::path> ClipFilesIn(const fs::path& dir) {
    // The listing order is the file system's, so the .wav rule is applied here rather than
    // by whichever comes first.
    std::map<std::string, fs::path> files;
    std::error_code ec;
    // Stepped with error codes: the range-for form throws.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || !IsClipFile(it->path())) continue;
        auto [slot, added] = files.emplace(it->path().stem().string(), it->path());
        if (!added && it->path().extension() == kExtensions[0]) slot->second = it->path();
    }
    return files;
}

// A link may not lead a clip out of the content folder.
std::shared_ptr<AudioClip> LoadInside(AudioOutput& output, const fs::path& file, const std::string& name,
                                      const fs::path& contentDir) {
    if (!RegularFile::IsInside(file, contentDir)) {
        Log::Warning(file.string() + ": cannot load the audio clip (leads outside the content folder)");
        return nullptr;
    }
    return output.LoadClip(file, name);
}

std::shared_ptr<AudioClip> LoadUncached(AudioOutput& output, std::string_view clipPath, const fs::path& contentDir) {
    if (!StaysInside(clipPath)) {
        Log::Warning("audio clip \"" + std::string(clipPath) +
                     "\": refused, the path leaves the content folder");
        return nullptr;
    }
    const fs::path file = ClipFileOf(clipPath, contentDir, true);
    if (file.empty()) {
        Log::Warning("audio clip \"" + std::string(clipPath) + "\": no .wav or .ogg file in " +
                     contentDir.string());
        return nullptr;
    }
    return LoadInside(output, file, file.stem().string(), contentDir);
}

}  // namespace

AudioClips::AudioClips(GameContext& context) : m_context(context) {}

AudioClips::Cache& AudioClips::Fresh() {
    // Clips hold what the output that loaded them decoded.
    const unsigned long long generation = m_context.Audio().Generation();
    if (m_generation != generation) {
        m_clips.clear();
        m_generation = generation;
    }
    return m_clips;
}

void AudioClips::SetContentFolder(const std::filesystem::path& contentDir) {
    if (m_contentDir == contentDir) return;
    m_contentDir = contentDir;
    m_clips.clear();
}

std::shared_ptr<AudioClip> AudioClips::Load(std::string_view clipPath) {
    if (clipPath.empty()) return nullptr;
    Cache& cache = Fresh();
    if (auto it = cache.find(clipPath); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip = LoadUncached(m_context.Audio(), clipPath, m_contentDir);
    cache.emplace(std::string(clipPath), clip);
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClips::LoadFolder(std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> out;
    if (!StaysInside(folder)) {
        Log::Warning("audio folder \"" + std::string(folder) +
                     "\": refused, the path leaves the content folder");
        return out;
    }
    const std::map<std::string, fs::path> files = ClipFilesIn(ContentFolder() / fs::path(folder));
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    Cache& cache = Fresh();
    std::string key;
    for (const auto& [name, file] : files) {
        // Cached under the path Load would be given, so both share one clip.
        key.assign(prefix).append(name);
        auto found = cache.find(key);
        if (found == cache.end())
            found = cache.emplace(key, LoadInside(m_context.Audio(), file, name, m_contentDir)).first;
        if (found->second) out.push_back(found->second);
    }
    return out;
}

void AudioClips::Clear() { m_clips.clear(); }

std::filesystem::path AudioClips::FileOf(const std::filesystem::path& contentDir, std::string_view clipPath) {
    if (clipPath.empty() || !StaysInside(clipPath)) return {};
    return ClipFileOf(clipPath, contentDir, false);
}

std::vector<std::string> AudioClips::NamesInFolder(const std::filesystem::path& contentDir,
                                                   std::string_view folder) {
    std::vector<std::string> names;
    if (!StaysInside(folder)) return names;
    for (const auto& [name, file] : ClipFilesIn(contentDir / fs::path(folder))) names.push_back(name);
    return names;
}

}  // namespace Velmora::Platform
