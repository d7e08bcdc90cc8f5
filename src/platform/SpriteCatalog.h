#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Texture2D.h"
#include "platform/Vector2.h"

namespace Velmora::Platform {

// What sprites the content offers: "art/cup" names content/art/cup.png. Native sizes come
// from the PNG header, so layout works without a renderer. Picture files are read only as
// regular files inside the content folder (links resolved) and up to kMaxFileBytes.
class SpriteCatalog {
public:
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    void SetContentFolder(const std::filesystem::path& contentDir);
    const std::filesystem::path& ContentFolder() const { return m_contentDir; }
    // File of a sprite path; empty when the path would leave the content folder.
    std::filesystem::path FileOf(std::string_view spritePath) const;
    // None when the file is missing, unreadable, not a PNG or a picture too large to draw.
    std::optional<Vector2> NativeSize(std::string_view spritePath);
    // Why NativeSize gave none, in words ("" when it gave a size or was not asked).
    std::string Problem(std::string_view spritePath) const;
    // Sprite paths of the PNG files directly in a folder ("art/toppings"), sorted by name.
    std::vector<std::string> SpritesInFolder(std::string_view folder) const;
    // A sprite made at run time (screenshots, downloaded icons) under a name.
    void SetRuntimeSize(const std::string& spritePath, Vector2 size);
    // A picture made at run time, drawn wherever an image names this sprite path (it takes
    // precedence over a file of that path); none removes it.
    void SetRuntimeTexture(const std::string& spritePath, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> RuntimeTexture(std::string_view spritePath) const;
    // Grows whenever a runtime texture is set or removed, so renderers know to look again.
    unsigned long long RuntimeGeneration() const { return m_runtimeGeneration; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::filesystem::path m_contentDir;
    struct Size {
        std::optional<Vector2> size;
        std::string problem;
    };
    std::unordered_map<std::string, Size, Hash, std::equal_to<>> m_sizes;
    std::unordered_map<std::string, std::shared_ptr<Texture2D>, Hash, std::equal_to<>> m_runtime;
    unsigned long long m_runtimeGeneration = 0;
};

}  // namespace Velmora::Platform
