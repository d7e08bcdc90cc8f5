#include "platform/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "platform/Log.h"
#include "platform/SpriteCatalog.h"

namespace Velmora::Platform {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& entry : m_textures)
        if (entry.second) SDL_DestroyTexture(entry.second);
    m_textures.clear();
}

SDL_Texture* TextureCache::Get(std::string_view spritePath) {
    if (spritePath.empty() || !m_renderer) return nullptr;
    if (auto it = m_textures.find(spritePath); it != m_textures.end()) return it->second;
    std::string key(spritePath);
    SDL_Texture* texture = Load(key);
    m_textures.emplace(std::move(key), texture);
    return texture;
}

SDL_Texture* TextureCache::Load(const std::string& spritePath) const {
    std::filesystem::path file = SpriteCatalog::Instance().FileOf(spritePath);
    if (file.empty()) {
        Log::Warning("sprite '" + spritePath + "': path leaves the content folder; drawn as a plain rectangle");
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) {
        Log::Warning("sprite '" + spritePath + "': cannot load " + file.string() + " (" + IMG_GetError() +
                     "); drawn as a plain rectangle");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning("sprite '" + spritePath + "': cannot make a texture (" + SDL_GetError() +
                     "); drawn as a plain rectangle");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace Velmora::Platform
