/*
 * Turns sprite paths into SDL textures and remembers each result, failures included. Get() is the
 * way in: it first drops entries that a change of runtime pictures has made stale, then answers
 * from the map, or fills a new entry through Upload() for a runtime picture or Load() for a file.
 * Both shrink pictures that exceed the side limit and hand the final bytes to KeepPixels(). The
 * opaque set and the kept pixels are keyed by texture address, so they must be cleared along with
 * the texture. UseCatalog() has to come before Get() for real sprites to appear; until then Get()
 * gives the placeholder.
 */
#include "platform/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PngCodec.h"
#include "platform/RegularFile.h"
#include "platform/SpriteCatalog.h"
#include "platform/Texture2D.h"

namespace Velmora::Platform {

namespace {

// Pixels of four bytes, scaled down to fit a side of at most maxSide, each the average of the
// pixels it covers.
std::vector<std::uint8_t> ScaledToFit(const std::uint8_t* pixels, int w, int h, int maxSide, int& outW,
                                      int& outH) {
    // The smaller ratio makes both sides fit: 4096 x 1024 with a limit of 2048 gives 0.5, so 2048
    // x 512. The clamp keeps a very thin picture at least one pixel wide and high.
    const double scale = std::min(static_cast<double>(maxSide) / w, static_cast<double>(maxSide) / h);
    outW = std::clamp(static_cast<int>(w * scale), 1, maxSide);
    outH = std::clamp(static_cast<int>(h * scale), 1, maxSide);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y) {
        // Source rows y0 up to, but not including, y1 make one output row. Shrinking 5 rows to 2
        // gives rows 0-1 and 2-4, with no gap or overlap. The product is taken in 64 bits so that
        // it cannot overflow an int.
        const int y0 = static_cast<int>(static_cast<long long>(y) * h / outH);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * h / outH));
        for (int x = 0; x < outW; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * w / outW);
            const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * w / outW));
            unsigned long long sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* p = pixels + (static_cast<std::size_t>(sy) * w + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const auto n =
                static_cast<unsigned long long>(x1 - x0) * static_cast<unsigned long long>(y1 - y0);
            std::uint8_t* q = &out[(static_cast<std::size_t>(y) * outW + x) * 4];
            // Adding half of n rounds to the nearest value: a sum of 7 over 4 pixels gives 2,
            // where plain division would give 1.
            for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        // SDL reports 0 for a side without a known limit, so only positive values count, and the
        // smaller of the two becomes the limit for both sides.
        if (info.max_texture_width > 0) m_maxSide = info.max_texture_width;
        if (info.max_texture_height > 0)
            m_maxSide =
                m_maxSide > 0 ? std::min(m_maxSide, info.max_texture_height) : info.max_texture_height;
    }
}

void TextureCache::LimitTextureSide(int side) {
    // Can only tighten the limit; a larger value than the present one is ignored.
    if (side > 0 && (m_maxSide == 0 || side < m_maxSide)) m_maxSide = side;
}

TextureCache::~TextureCache() { Clear(); }

// The side tables are cleared before the texture goes, because SDL may give a later texture the
// same address, which would then inherit the old facts. The placeholder is shared between entries,
// so here an entry only lets go of it.
void TextureCache::Destroy(Entry& entry) {
    m_opaque.erase(entry.texture);
    if (entry.texture && entry.texture != m_placeholder) {
        m_pixels.erase(entry.texture);
        SDL_DestroyTexture(entry.texture);
    }
    entry.texture = nullptr;
}

void TextureCache::Clear() {
    // Entries go first, while m_placeholder is still set: Destroy() compares against it, and would
    // otherwise destroy the shared texture once for each failed sprite.
    for (auto& entry : m_textures) Destroy(entry.second);
    m_textures.clear();
    m_opaque.clear();
    m_pixels.clear();
    if (m_placeholder) SDL_DestroyTexture(m_placeholder);
    m_placeholder = nullptr;
}

SDL_Texture* TextureCache::Placeholder() {
    if (m_placeholder) return m_placeholder;
    constexpr int kSize = 16, kCheck = 4;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Squares of 4 pixels alternate: pixel (0, 0) has the sum 0 and is magenta, pixel (4,
            // 0) has the sum 1 and is white.
            bool magenta = ((x / kCheck) + (y / kCheck)) % 2 == 0;
            auto* px = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            px[0] = 255;
            px[1] = magenta ? 0 : 255;
            px[2] = 255;
            px[3] = 255;
        }
    m_placeholder = SDL_CreateTextureFromSurface(m_renderer, surface);
    if (m_placeholder) KeepPixels(m_placeholder, static_cast<const std::uint8_t*>(surface->pixels), kSize, kSize, false);
    SDL_FreeSurface(surface);
    return m_placeholder;
}

SDL_Texture* TextureCache::Get(std::string_view spritePath) {
    if (spritePath.empty() || !m_renderer) return nullptr;
    if (!m_catalog) return Placeholder();
    const SpriteCatalog& catalog = *m_catalog;
    // This must run before the lookup below, since a path loaded from a file may now have a
    // runtime picture, or the other way round.
    if (catalog.RuntimeGeneration() != m_runtimeGeneration) {
        DropRuntimeEntries();
        m_runtimeGeneration = catalog.RuntimeGeneration();
    }
    if (auto it = m_textures.find(spritePath); it != m_textures.end()) {
        Entry& entry = it->second;
        // Apply() moves the version on, so an unchanged picture costs one comparison here and no
        // upload.
        if (entry.source && entry.source->Version() != entry.version) Upload(entry);
        return entry.texture;
    }
    Entry entry;
    // A runtime picture wins over a file of the same path; the assignment inside the condition
    // also keeps it alive through the entry.
    if ((entry.source = catalog.RuntimeTexture(spritePath))) Upload(entry);
    else entry.texture = Load(std::string(spritePath));
    return m_textures.emplace(std::string(spritePath), std::move(entry)).first->second.texture;
}

void TextureCache::UseCatalog(const SpriteCatalog& catalog) {
    // Being told the same catalog again every frame keeps the textures.
    if (m_catalog == &catalog) return;
    Clear();
    m_catalog = &catalog;
    m_runtimeGeneration = catalog.RuntimeGeneration();
}

void TextureCache::DropRuntimeEntries() {
    const SpriteCatalog& catalog = *m_catalog;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // The first test finds entries made from a runtime picture, the second finds entries
        // loaded from a file whose path now has one. Other file sprites stay loaded.
        if (it->second.source || catalog.RuntimeTexture(it->first)) {
            Destroy(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Upload(Entry& entry) {
    const Texture2D& source = *entry.source;
    // Recorded before any early return, so a picture that cannot be uploaded is not tried again on
    // every Get(), only after its version changes.
    entry.version = source.Version();
    const int sw = source.Width(), sh = source.Height();
    // MutableRgba() lets code resize the bytes apart from the size, so the count is checked before
    // SDL reads them. A picture that fails the check, or an empty one, has a null texture.
    if (sw <= 0 || sh <= 0 || source.Rgba().size() != static_cast<std::size_t>(sw) * sh * 4) {
        Destroy(entry);
        return;
    }
    // A picture too large for the renderer is shown from a copy that fits.
    std::vector<std::uint8_t> scaled;
    int w = sw, h = sh;
    if (m_maxSide > 0 && (sw > m_maxSide || sh > m_maxSide))
        scaled = ScaledToFit(source.Rgba().data(), sw, sh, m_maxSide, w, h);
    int tw = 0, th = 0;
    if (entry.texture && entry.texture != m_placeholder)
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &tw, &th);
    // An SDL texture cannot change its size, so only one of the same size is updated in place. The
    // placeholder is never written to, as other sprites share it.
    if (!entry.texture || entry.texture == m_placeholder || tw != w || th != h) {
        Destroy(entry);
        entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!entry.texture) {
            Log::Error(std::string("cannot make a texture for a runtime picture: ") + SDL_GetError());
            entry.texture = Placeholder();
            return;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    const std::uint8_t* rgba = scaled.empty() ? source.Rgba().data() : scaled.data();
    SDL_UpdateTexture(entry.texture, nullptr, rgba, w * 4);
    KeepPixels(entry.texture, rgba, w, h, false);
}

void TextureCache::KeepPixels(const SDL_Texture* texture, const std::uint8_t* bytes, int w, int h, bool bgra) {
    // Erasing matters for a texture updated in place after the limit was lowered: its old copy
    // would no longer match what is shown.
    if (m_keepSide == 0 || w > m_keepSide || h > m_keepSide) {
        m_pixels.erase(texture);
        return;
    }
    Pixels& kept = m_pixels[texture];
    kept.width = w;
    kept.height = h;
    kept.argb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Only red and blue trade places between the two orders. The BGRA bytes 10, 20, 30, FF
    // (hexadecimal) become the word FF302010.
    const int red = bgra ? 2 : 0, blue = bgra ? 0 : 2;
    for (std::uint32_t& px : kept.argb) {
        px = static_cast<std::uint32_t>(bytes[3]) << 24 | static_cast<std::uint32_t>(bytes[red]) << 16 |
             static_cast<std::uint32_t>(bytes[1]) << 8 | static_cast<std::uint32_t>(bytes[blue]);
        bytes += 4;
    }
}

const TextureCache::Pixels* TextureCache::PixelsOf(const SDL_Texture* texture) const {
    if (m_pixels.empty()) return nullptr;
    const auto it = m_pixels.find(texture);
    return it == m_pixels.end() ? nullptr : &it->second;
}

// Every built sprite is a PNG, read as a regular file inside the content folder and decoded
// from memory straight into the texture's byte order, so a full-screen background costs one
// read, one decode and one copy at start-up.
SDL_Texture* TextureCache::Load(const std::string& spritePath) {
    const std::filesystem::path file = m_catalog->FileOf(spritePath);
    if (file.empty()) {
        Log::Error("sprite '" + spritePath + "': path leaves the content folder; drawn as a placeholder");
        return Placeholder();
    }
    const auto fail = [&](const std::string& reason) {
        Log::Error("sprite '" + spritePath + "': cannot load " + file.string() + " (" + reason +
                   "); drawn as a placeholder");
        return Placeholder();
    };
    const RegularFile::Result read =
        RegularFile::Read(file, SpriteCatalog::kMaxFileBytes, m_catalog->ContentFolder());
    if (!read.Ok()) return fail(read.reason);
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    std::string problem;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.bytes.data());
    if (!PngCodec::Decode({bytes, read.bytes.size()}, w, h, pixels, PngCodec::Order::Bgra, &problem))
        return fail(problem);
    // From here on w and h are the size of the scaled copy; the texture, its row length and the
    // kept pixels all use them.
    if (m_maxSide > 0 && (w > m_maxSide || h > m_maxSide)) {
        const int fromW = w, fromH = h;
        pixels = ScaledToFit(pixels.data(), fromW, fromH, m_maxSide, w, h);
        Log::Warning("sprite '" + spritePath + "': " + std::to_string(fromW) + " x " + std::to_string(fromH) +
                     " pixels is larger than this renderer's textures (" + std::to_string(m_maxSide) +
                     " a side); drawn from a copy of " + std::to_string(w) + " x " + std::to_string(h));
    }
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture || SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        Log::Error("sprite '" + spritePath + "': cannot make a texture (" + SDL_GetError() + "); drawn as a placeholder");
        return Placeholder();
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    KeepPixels(texture, pixels.data(), w, h, true);
    // Alpha is the fourth byte of each pixel, and the first one below 255 ends the scan. Upload()
    // does no such scan, so IsOpaque() is false for runtime textures.
    bool opaque = true;
    for (std::size_t i = 3; i < pixels.size() && opaque; i += 4) opaque = pixels[i] == 0xFF;
    if (opaque) m_opaque.insert(texture);
    return texture;
}

}  // namespace Velmora::Platform
