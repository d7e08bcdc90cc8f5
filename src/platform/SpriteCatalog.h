#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Vector2.h"

namespace Velmora::Platform {

// What sprites the content offers: "art/cup" names content/art/cup.png. Native sizes come
// from the PNG header, so layout works without a renderer.
class SpriteCatalog {
public:
    static SpriteCatalog& Instance();

    void SetContentFolder(const std::filesystem::path& contentDir);
    const std::filesystem::path& ContentFolder() const { return m_contentDir; }
    // File of a sprite path; empty when the path would leave the content folder.
    std::filesystem::path FileOf(std::string_view spritePath) const;
    std::optional<Vector2> NativeSize(std::string_view spritePath);
    // Sprite paths of the PNG files directly in a folder ("art/toppings"), sorted by name.
    std::vector<std::string> SpritesInFolder(std::string_view folder) const;
    // A sprite made at run time (screenshots, downloaded icons) under a name.
    void SetRuntimeSize(const std::string& spritePath, Vector2 size);

private:
    std::filesystem::path m_contentDir;
    std::unordered_map<std::string, std::optional<Vector2>> m_sizes;
};

}  // namespace Velmora::Platform
