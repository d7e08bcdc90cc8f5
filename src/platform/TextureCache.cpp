#include "platform/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>

#include "platform/Log.h"
#include "platform/SpriteCatalog.h"

namespace Velmora::Platform {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& entry : m_textures)
        if (entry.second && entry.second != m_placeholder) SDL_DestroyTexture(entry.second);
    m_textures.clear();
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
    if (auto it = m_textures.find(spritePath); it != m_textures.end()) return it->second;
    std::string key(spritePath);
    SDL_Texture* texture = Load(key);
    m_textures.emplace(std::move(key), texture);
    return texture;
}

SDL_Texture* TextureCache::Load(const std::string& spritePath) {
    std::filesystem::path file = SpriteCatalog::Instance().FileOf(spritePath);
    if (file.empty()) {
        Log::Error("sprite '" + spritePath + "': path leaves the content folder; drawn as a placeholder");
        return Placeholder();
    }
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        Log::Error("sprite '" + spritePath + "': cannot load " + file.string() + " (" + IMG_GetError() +
                   "); drawn as a placeholder");
        return Placeholder();
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("sprite '" + spritePath + "': cannot make a texture (" + SDL_GetError() + "); drawn as a placeholder");
        return Placeholder();
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace Velmora::Platform
