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
    // The content build lists every sprite by its folder in kIndexFile, so that a folder's
    // pictures are known without listing folders at run time (a phone's packaged resources
    // cannot be listed). The index is read once, at the first lookup after SetContentFolder,
    // through RegularFile with kMaxIndexBytes; a missing or faulty index is one error, and
    // every lookup then finds nothing.
    static constexpr const char* kIndexFile = "art/sprites.json";
    static constexpr const char* kIndexFormat = "velmora-sprites/1";
    static constexpr std::size_t kMaxIndexBytes = 4u << 20;
    // Sprite paths directly in a folder ("art/toppings": "art/toppings/cherry", ...), sorted
    // by name; not those of folders inside it. Empty for a folder the index does not list.
    const std::vector<std::string>& SpritesInFolder(std::string_view folder) const;
    // Why the index could not be used ("" when it was read or has not been looked at).
    const std::string& IndexProblem() const;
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
    void LoadIndex() const;
    // Read lazily: most scenes never look a folder up, and a catalog without content
    // (tests, tools) must not complain about a missing index.
    mutable bool m_indexLoaded = false;
    mutable std::string m_indexProblem;
    mutable std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> m_folders;
    unsigned long long m_runtimeGeneration = 0;
};

}  // namespace Velmora::Platform
