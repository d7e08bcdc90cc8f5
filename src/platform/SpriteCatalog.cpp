/*
 * Answers how large a sprite is and which sprites a folder holds, from two caches filled on
 * demand. Sizes are found one sprite at a time, from a runtime texture, a remembered answer or the
 * PNG file, and failures are remembered with their reason. The folder index is loaded whole at the
 * first folder lookup and is taken either completely or not at all. SetContentFolder resets both
 * caches along with the runtime textures, so runtime entries have to be set after it.
 */
#include "platform/SpriteCatalog.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PngCodec.h"
#include "platform/RegularFile.h"

namespace Velmora::Platform {

namespace {
// Judges the text alone, without touching the disk. Whole path parts are compared, so
// "art/cup..old" passes, while "art/../cup" is refused even though it would end up inside the
// folder.
bool SafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/') return false;
    std::filesystem::path path{std::string(p)};
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// The size a PNG's header gives, or none and why.
std::optional<Vector2> ReadPngSize(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                                   std::string& problem) {
    const RegularFile::Result read = RegularFile::Read(file, SpriteCatalog::kMaxFileBytes, contentDir);
    if (!read.Ok()) {
        problem = read.reason;
        return std::nullopt;
    }
    int w = 0, h = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
    if (!PngCodec::ReadSize({bytes, read.bytes.size()}, w, h, &problem)) return std::nullopt;
    return Vector2{static_cast<float>(w), static_cast<float>(h)};
}
}  // namespace

void SpriteCatalog::SetContentFolder(const std::filesystem::path& contentDir) {
    m_contentDir = contentDir;
    m_sizes.clear();
    m_runtime.clear();
    // Counted up, not reset to zero: a renderer that compares generations must see that the
    // textures are gone.
    ++m_runtimeGeneration;
    m_indexLoaded = false;
    m_indexProblem.clear();
    m_folders.clear();
}

std::filesystem::path SpriteCatalog::FileOf(std::string_view spritePath) const {
    if (!SafeRelative(spritePath)) return {};
    return m_contentDir / (std::string(spritePath) + ".png");
}

// A runtime texture is asked first and its size is not stored, so removing it brings back the
// remembered or file size. Anything else is worked out once: a file that was missing at the first
// call stays missing here, even if it appears later, until SetContentFolder or SetRuntimeSize
// replaces the entry.
std::optional<Vector2> SpriteCatalog::NativeSize(std::string_view spritePath) {
    if (!m_runtime.empty())
        if (auto rt = m_runtime.find(spritePath); rt != m_runtime.end())
            return Vector2{static_cast<float>(rt->second->Width()), static_cast<float>(rt->second->Height())};
    auto it = m_sizes.find(spritePath);
    if (it != m_sizes.end()) return it->second.size;
    std::filesystem::path file = FileOf(spritePath);
    Size size;
    if (file.empty())
        size.problem = "leads outside the content folder";
    else
        size.size = ReadPngSize(file, m_contentDir, size.problem);
    return m_sizes.emplace(std::string(spritePath), std::move(size)).first->second.size;
}

// Looks only at what is remembered and never reads a file, so NativeSize has to come first.
std::string SpriteCatalog::Problem(std::string_view spritePath) const {
    auto it = m_sizes.find(spritePath);
    return it == m_sizes.end() ? std::string() : it->second.problem;
}

void SpriteCatalog::SetRuntimeTexture(const std::string& spritePath, std::shared_ptr<Texture2D> texture) {
    if (texture)
        m_runtime[spritePath] = std::move(texture);
    else
        m_runtime.erase(spritePath);
    ++m_runtimeGeneration;
}

std::shared_ptr<Texture2D> SpriteCatalog::RuntimeTexture(std::string_view spritePath) const {
    auto it = m_runtime.find(spritePath);
    return it == m_runtime.end() ? nullptr : it->second;
}

// The reference points into the catalog and is good until the next SetContentFolder, which clears
// the folders; copy the list to keep it longer. An unlisted folder gets one shared empty list.
const std::vector<std::string>& SpriteCatalog::SpritesInFolder(std::string_view folder) const {
    static const std::vector<std::string> kNone;
    if (!m_indexLoaded) LoadIndex();
    auto it = m_folders.find(folder);
    return it == m_folders.end() ? kNone : it->second;
}

const std::string& SpriteCatalog::IndexProblem() const {
    if (!m_indexLoaded) LoadIndex();
    return m_indexProblem;
}

namespace {
// The folders of an index, each entry "<folder>/<name>" with a plain name; "" when all is
// well, else what is wrong.
std::string ReadFolders(const Json& index,
                        std::vector<std::pair<std::string, std::vector<std::string>>>& folders) {
    if (!index.is_object()) return "expected an object, got " + std::string(JsonText::KindName(index));
    auto format = index.find("format");
    if (format == index.end() || !format->is_string() ||
        format->get<std::string>() != SpriteCatalog::kIndexFormat)
        return std::string("/format: expected \"") + SpriteCatalog::kIndexFormat + "\"";
    auto list = index.find("folders");
    if (list == index.end() || !list->is_object()) return "/folders: expected an object of folders";
    for (auto folder = list->begin(); folder != list->end(); ++folder) {
        const std::string& name = folder.key();
        const std::string at = "/folders/" + name;
        if (!SafeRelative(name)) return at + ": not a folder inside the content folder";
        if (!folder->is_array()) return at + ": expected an array of sprite paths";
        std::vector<std::string> sprites;
        sprites.reserve(folder->size());
        for (std::size_t i = 0; i < folder->size(); ++i) {
            const Json& entry = (*folder)[i];
            const std::string where = at + "/" + std::to_string(i);
            if (!entry.is_string()) return where + ": expected a sprite path";
            const std::string& path = entry.get_ref<const std::string&>();
            // For the folder "art/toppings" (12 characters), "art/toppings/cherry" passes: it is
            // longer than 13, has its slash at position 12 and none after it.
            // "art/toppings2/cherry" fails at position 12, and "art/toppings/red/cherry" at its
            // later slash. The length test comes first, so that path[name.size()] is in range and
            // the sprite's name is not empty.
            if (path.size() <= name.size() + 1 || path.compare(0, name.size(), name) != 0 ||
                path[name.size()] != '/' || path.find('/', name.size() + 1) != std::string::npos)
                return where + ": \"" + path + "\" is not a sprite directly in " + name;
            sprites.push_back(path);
        }
        std::sort(sprites.begin(), sprites.end());
        folders.emplace_back(name, std::move(sprites));
    }
    return {};
}
}  // namespace

// Const because lookups trigger it; it writes only mutable members. The loaded flag is set before
// anything can fail, so a bad index is read and logged once and not again at each lookup.
void SpriteCatalog::LoadIndex() const {
    m_indexLoaded = true;
    m_folders.clear();
    m_indexProblem.clear();
    if (m_contentDir.empty()) {
        m_indexProblem = "no content folder";
        return;
    }
    const std::filesystem::path file = m_contentDir / kIndexFile;
    const RegularFile::Result read = RegularFile::Read(file, kMaxIndexBytes, m_contentDir);
    Json index;
    std::string parseError;
    // Gathered here first: ReadFolders may fail after some folders are already filled, and those
    // must not reach m_folders.
    std::vector<std::pair<std::string, std::vector<std::string>>> folders;
    if (read.status == RegularFile::Status::Missing)
        m_indexProblem = read.reason + " (the content build writes it)";
    else if (!read.Ok())
        m_indexProblem = read.reason;
    else if (!JsonText::Parse(read.bytes, index, &parseError))
        m_indexProblem = "not valid JSON: " + parseError;
    else
        m_indexProblem = ReadFolders(index, folders);
    if (!m_indexProblem.empty()) {
        Log::Error(file.string() + ": " + m_indexProblem + "; no sprite can be found by its folder");
        return;
    }
    for (auto& [name, sprites] : folders) m_folders[name] = std::move(sprites);
}

// Overwrites a remembered size or failure, problem text included, so the file is not consulted for
// this path. A runtime texture of the same path still wins in NativeSize.
void SpriteCatalog::SetRuntimeSize(const std::string& spritePath, Vector2 size) {
    m_sizes[spritePath] = {size, {}};
}

}  // namespace Velmora::Platform
