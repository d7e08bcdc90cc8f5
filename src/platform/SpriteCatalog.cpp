#include "platform/SpriteCatalog.h"

#include <algorithm>
#include <fstream>

namespace Velmora::Platform {

namespace {
bool SafeRelative(std::string_view p) {
    if (p.empty() || p.front() == '/') return false;
    std::filesystem::path path{std::string(p)};
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<Vector2> ReadPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof(header))) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, header)) return std::nullopt;
    auto be32 = [&](int at) {
        return (static_cast<unsigned>(header[at]) << 24) | (static_cast<unsigned>(header[at + 1]) << 16) |
               (static_cast<unsigned>(header[at + 2]) << 8) | static_cast<unsigned>(header[at + 3]);
    };
    return Vector2{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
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
    if (it != m_sizes.end()) return it->second;
    std::filesystem::path file = FileOf(spritePath);
    std::optional<Vector2> size = file.empty() ? std::nullopt : ReadPngSize(file);
    m_sizes.emplace(std::string(spritePath), size);
    return size;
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
    for (const auto& entry : std::filesystem::directory_iterator(m_contentDir / std::string(folder), ec)) {
        if (entry.path().extension() != ".png") continue;
        out.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void SpriteCatalog::SetRuntimeSize(const std::string& spritePath, Vector2 size) { m_sizes[spritePath] = size; }

}  // namespace Velmora::Platform
