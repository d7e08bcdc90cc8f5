#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Velmora::Platform {

class SpriteCatalog;
class Texture2D;

// Sprite textures of one SDL renderer, loaded on first use from the PNG the sprite catalog
// names. A sprite that cannot be loaded (missing, a folder or another file that is not a
// regular one, a link out of the content folder, too large a file, corrupt, or a picture over
// PngCodec's limits) draws as a magenta and white checker that nobody can miss, with one error
// naming the path; it is remembered, so a broken file costs a disk read once, not every frame.
// A picture larger than the renderer's textures may be is drawn from a copy scaled down to
// fit, with one warning. Runtime textures of the sprite catalog are uploaded when first drawn
// and again after each Apply().
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a sprite path: none for an empty path, the placeholder checker for a
    // sprite that cannot be loaded.
    SDL_Texture* Get(std::string_view spritePath);
    bool IsPlaceholder(const SDL_Texture* texture) const { return texture && texture == m_placeholder; }
    // True for a sprite texture without a single transparent pixel: it may be copied
    // without blending when drawn at full opacity.
    bool IsOpaque(const SDL_Texture* texture) const { return texture && m_opaque.count(texture) > 0; }
    // Entries held, failed loads included.
    std::size_t Size() const { return m_textures.size(); }
    // The longest side of a texture: the renderer's limit, or a smaller one (tests, devices
    // short of memory). Applies to textures made from now on.
    int MaxTextureSide() const { return m_maxSide; }
    void LimitTextureSide(int side);

    // A picture's pixels as 0xAARRGGBB words, rows from the top.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<std::uint32_t> argb;
    };
    // Pictures of at most this many pixels a side (0: none, the default) keep a copy of their
    // pixels beside the texture, so that a software renderer can draw them without SDL.
    // Applies to textures made from now on.
    void KeepPixelsUpTo(int side) { m_keepSide = side > 0 ? side : 0; }
    // The kept pixels of a texture of this cache; none when it keeps none.
    const Pixels* PixelsOf(const SDL_Texture* texture) const;
    // Drops every texture (content reloaded, renderer going away).
    void Clear();
    // Where sprite paths are looked up: the catalog of the world being drawn. A different
    // catalog drops every texture.
    void UseCatalog(const SpriteCatalog& catalog);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    struct Entry {
        SDL_Texture* texture = nullptr;
        std::shared_ptr<Texture2D> source;  // set for runtime textures
        unsigned long long version = 0;
    };

    SDL_Texture* Load(const std::string& spritePath);
    SDL_Texture* Placeholder();
    void Upload(Entry& entry);
    // Runtime textures were set or removed: forget what they may have replaced.
    void DropRuntimeEntries();
    void Destroy(Entry& entry);
    // Keeps (or forgets, when too large) the pixels of a texture, given as 4 bytes each in
    // the order R, G, B, A (or B, G, R, A).
    void KeepPixels(const SDL_Texture* texture, const std::uint8_t* bytes, int w, int h, bool bgra);

    SDL_Renderer* m_renderer;
    int m_maxSide = 0;  // 0: no limit
    int m_keepSide = 0;
    // The drawn world's context owns it; the renderer is told again every frame.
    const SpriteCatalog* m_catalog = nullptr;
    SDL_Texture* m_placeholder = nullptr;  // shared by every sprite that failed
    unsigned long long m_runtimeGeneration = 0;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> m_textures;
    std::unordered_set<const SDL_Texture*> m_opaque;
    std::unordered_map<const SDL_Texture*, Pixels> m_pixels;
};

}  // namespace Velmora::Platform
