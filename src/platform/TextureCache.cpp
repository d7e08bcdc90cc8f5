#include "platform/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Log.h"
#include "platform/PngCodec.h"
#include "platform/SpriteCatalog.h"
#include "platform/Texture2D.h"

namespace Velmora::Platform {

namespace {
// Whether every pixel of a loaded picture is fully opaque (pictures without alpha are).
bool IsFullyOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    if (!f->Amask) return f->BytesPerPixel >= 3 || !SDL_ISPIXELFORMAT_INDEXED(f->format);
    if (f->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}
}  // namespace

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Destroy(Entry& entry) {
    m_opaque.erase(entry.texture);
    if (entry.texture && entry.texture != m_placeholder) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
}

void TextureCache::Clear() {
    for (auto& entry : m_textures) Destroy(entry.second);
    m_textures.clear();
    m_opaque.clear();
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
            bool magenta = ((x / kCheck) + (y / kCheck)) % 2 == 0;
            auto* px = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            px[0] = 255;
            px[1] = magenta ? 0 : 255;
            px[2] = 255;
            px[3] = 255;
        }
    m_placeholder = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    return m_placeholder;
}

SDL_Texture* TextureCache::Get(std::string_view spritePath) {
    if (spritePath.empty() || !m_renderer) return nullptr;
    if (!m_catalog) return Placeholder();
    const SpriteCatalog& catalog = *m_catalog;
    if (catalog.RuntimeGeneration() != m_runtimeGeneration) {
        DropRuntimeEntries();
        m_runtimeGeneration = catalog.RuntimeGeneration();
    }
    if (auto it = m_textures.find(spritePath); it != m_textures.end()) {
        Entry& entry = it->second;
        if (entry.source && entry.source->Version() != entry.version) Upload(entry);
        return entry.texture;
    }
    Entry entry;
    if ((entry.source = catalog.RuntimeTexture(spritePath))) Upload(entry);
    else entry.texture = Load(std::string(spritePath));
    return m_textures.emplace(std::string(spritePath), std::move(entry)).first->second.texture;
}

void TextureCache::UseCatalog(const SpriteCatalog& catalog) {
    if (m_catalog == &catalog) return;
    Clear();
    m_catalog = &catalog;
    m_runtimeGeneration = catalog.RuntimeGeneration();
}

void TextureCache::DropRuntimeEntries() {
    const SpriteCatalog& catalog = *m_catalog;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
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
    entry.version = source.Version();
    int w = 0, h = 0;
    if (entry.texture && entry.texture != m_placeholder) SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    if (!entry.texture || entry.texture == m_placeholder || w != source.Width() || h != source.Height()) {
        Destroy(entry);
        if (source.Width() <= 0 || source.Height() <= 0) return;
        entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, source.Width(),
                                          source.Height());
        if (!entry.texture) {
            Log::Error(std::string("cannot make a texture for a runtime picture: ") + SDL_GetError());
            entry.texture = Placeholder();
            return;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(entry.texture, nullptr, source.Rgba().data(), source.Width() * 4);
}

SDL_Texture* TextureCache::Load(const std::string& spritePath) {
    std::filesystem::path file = m_catalog->FileOf(spritePath);
    if (file.empty()) {
        Log::Error("sprite '" + spritePath + "': path leaves the content folder; drawn as a placeholder");
        return Placeholder();
    }
    if (file.extension() == ".png") return LoadPng(spritePath, file);
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        Log::Error("sprite '" + spritePath + "': cannot load " + file.string() + " (" + IMG_GetError() +
                   "); drawn as a placeholder");
        return Placeholder();
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    const bool opaque = texture && IsFullyOpaque(surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("sprite '" + spritePath + "': cannot make a texture (" + SDL_GetError() + "); drawn as a placeholder");
        return Placeholder();
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (opaque) m_opaque.insert(texture);
    return texture;
}

// PNG, the format of every built sprite: decoded straight into the texture's byte order, so
// a full-screen background costs one decode and one copy at start-up.
SDL_Texture* TextureCache::LoadPng(const std::string& spritePath, const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (std::ifstream in(file, std::ios::binary); in) {
        in.seekg(0, std::ios::end);
        bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!in) bytes.clear();
    }
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    if (bytes.empty() || !PngCodec::Decode(bytes, w, h, pixels, PngCodec::Order::Bgra)) {
        Log::Error("sprite '" + spritePath + "': cannot load " + file.string() + " (missing or not a whole PNG); drawn as a placeholder");
        return Placeholder();
    }
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture || SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        Log::Error("sprite '" + spritePath + "': cannot make a texture (" + SDL_GetError() + "); drawn as a placeholder");
        return Placeholder();
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    bool opaque = true;
    for (std::size_t i = 3; i < pixels.size() && opaque; i += 4) opaque = pixels[i] == 0xFF;
    if (opaque) m_opaque.insert(texture);
    return texture;
}

}  // namespace Velmora::Platform
