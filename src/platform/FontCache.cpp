/*
 * Turns text into white textures and keeps the recently used ones. Render looks a line up by size
 * and text; on a miss it measures, shrinks if needed, rasterises, uploads and stores the result.
 * Fonts are opened once per pixel size, from the file that FontFile settles on. The cache owns the
 * textures it hands out, so a returned Line is good only until its entry is evicted or the cache
 * goes, and the cache must go before its renderer.
 */
#include "platform/FontCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/Log.h"

namespace Velmora::Platform {

FontCache::FontCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        // A reported limit of 0 means that the renderer states none, so the default side stays.
        if (info.max_texture_width > 0) m_maxSide = std::min(m_maxSide, info.max_texture_width);
        if (info.max_texture_height > 0) m_maxSide = std::min(m_maxSide, info.max_texture_height);
    }
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
            return;
        }
    }
    // Stays false when SDL_ttf cannot start; Font then gives null and Render returns an empty line
    // without caching it.
    m_ttfStarted = true;
}

FontCache::~FontCache() {
    for (auto& [key, line] : m_lines)
        if (line.texture) SDL_DestroyTexture(line.texture);
    for (auto& [size, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    // TTF stays initialised: other caches of the process may still use it.
}

const std::string& FontCache::FontFile() {
    if (m_fontLooked) return m_fontFile;
    // Set before the search, so a missing font is searched for and logged once, not at each new
    // size.
    m_fontLooked = true;
    std::error_code ec;
    if (std::filesystem::exists(kPreferredFont, ec)) {
        m_fontFile = kPreferredFont;
    } else if (std::filesystem::exists(kFallbackFont, ec)) {
        Log::Warning(std::string("the rounded font ") + kPreferredFont + " is not installed; using " + kFallbackFont);
        m_fontFile = kFallbackFont;
    } else {
        Log::Error("no font found for text labels; texts are not drawn");
    }
    return m_fontFile;
}

TTF_Font* FontCache::Font(int pixelSize) {
    if (!m_ttfStarted) return nullptr;
    if (auto it = m_fonts.find(pixelSize); it != m_fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (!FontFile().empty()) {
        font = TTF_OpenFont(m_fontFile.c_str(), pixelSize);
        if (!font) Log::Error("cannot open the font " + m_fontFile + ": " + TTF_GetError());
    }
    // A null is stored too, so a size that cannot be opened is tried and logged once.
    m_fonts.emplace(pixelSize, font);
    return font;
}

FontCache::Line FontCache::Render(std::string_view text, int pixelSize) {
    if (text.empty() || !m_renderer) return {};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The newline after the size keeps keys apart: size 1 with "2a" gives "1\n2a", size 12 with
    // "a" gives "12\na".
    m_key.clear();
    char size[16];
    int n = std::snprintf(size, sizeof(size), "%d\n", pixelSize);
    m_key.append(size, static_cast<std::size_t>(n));
    m_key.append(text);
    if (auto it = m_lineIndex.find(m_key); it != m_lineIndex.end()) {
        // Splicing moves the entry to the most recently used end without invalidating the iterator
        // held in the index.
        m_lines.splice(m_lines.end(), m_lines, it->second);
        return it->second->second;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return {};
    std::string copy(text);
    Line line;
    // Measured first: SDL_ttf makes an image of the whole line at once.
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0 && w > 0 && h > 0) {
        // Sides shrink in step with the font size but the pixel count with its square, hence the
        // root. At size 48 with a side limit of 8192, a line of 16384 by 60 has fit 0.5; the 5%
        // margin gives floor(22.8) = 22, and scale is 48/22, about 2.18.
        const double fit =
            std::min({1.0, static_cast<double>(m_maxSide) / w, static_cast<double>(m_maxSide) / h,
                      std::sqrt(static_cast<double>(kMaxLinePixels) / (static_cast<double>(w) * h))});
        if (fit < 1.0) {
            const int smaller = static_cast<int>(std::floor(pixelSize * fit * 0.95));
            if (smaller < 1) {
                Log::Error("a text of " + std::to_string(copy.size()) + " bytes is too long to draw");
                font = nullptr;
            } else {
                line.scale = static_cast<float>(pixelSize) / static_cast<float>(smaller);
                font = Font(smaller);
            }
        }
    }
    SDL_Surface* surface =
        font ? TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    // The smaller size was estimated, not measured again, so the real surface is checked before it
    // becomes a texture.
    if (surface && (surface->w > m_maxSide || surface->h > m_maxSide ||
                    static_cast<long long>(surface->w) * surface->h > kMaxLinePixels)) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    if (surface) {
        line.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
        if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    }
    // Room is made before adding, so the list never passes kMaxLines. The index entry goes first
    // because its key is read from the list node.
    if (m_lines.size() >= kMaxLines) {
        auto& oldest = m_lines.front();
        if (oldest.second.texture) SDL_DestroyTexture(oldest.second.texture);
        m_lineIndex.erase(oldest.first);
        m_lines.pop_front();
    }
    // Lines without a texture are stored as well, which keeps a text that is too long from being
    // measured and logged at each call.
    m_lines.emplace_back(m_key, line);
    m_lineIndex.emplace(m_key, std::prev(m_lines.end()));
    return line;
}

}  // namespace Velmora::Platform
