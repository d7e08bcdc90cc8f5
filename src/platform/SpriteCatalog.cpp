#include "platform/SpriteCatalog.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "platform/PngCodec.h"
#include "platform/RegularFile.h"

namespace Velmora::Platform {

namespace {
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
    ++m_runtimeGeneration;
}

std::filesystem::path SpriteCatalog::FileOf(std::string_view spritePath) const {
    if (!SafeRelative(spritePath)) return {};
    return m_contentDir / (std::string(spritePath) + ".png");
}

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

std::string SpriteCatalog::Problem(std::string_view spritePath) const {
    auto it = m_sizes.find(spritePath);
    return it == m_sizes.end() ? std::string() : it->second.problem;
}

void SpriteCatalog::SetRuntimeTexture(const std::string& spritePath, std::shared_ptr<Texture2D> texture) {
    if (texture) m_runtime[spritePath] = std::move(texture);
    else m_runtime.erase(spritePath);
    ++m_runtimeGeneration;
}

std::shared_ptr<Texture2D> SpriteCatalog::RuntimeTexture(std::string_view spritePath) const {
    auto it = m_runtime.find(spritePath);
    return it == m_runtime.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteCatalog::SpritesInFolder(std::string_view folder) const {
    std::vector<std::string> out;
    if (!SafeRelative(folder)) return out;
    std::error_code ec;
    // Stepped with error codes: the range-for form throws. Only files: a folder named like a
    // picture is not one.
    for (std::filesystem::directory_iterator it(m_contentDir / std::string(folder), ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (it->path().extension() != ".png" || !it->is_regular_file(fileEc)) continue;
        out.push_back(std::string(folder) + "/" + it->path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void SpriteCatalog::SetRuntimeSize(const std::string& spritePath, Vector2 size) {
    m_sizes[spritePath] = {size, {}};
}

}  // namespace Velmora::Platform
