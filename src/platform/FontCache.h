#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Velmora::Platform {

// Text labels rendered with SDL2_ttf: the game's rounded font (Comfortaa from Debian's
// fonts-comfortaa) at each pixel size asked for, and a small cache of rendered lines so that
// an unchanged label is not rasterised again every frame. White glyphs; colour is a tint.
class FontCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // How much larger than its pixels the line is to be drawn: above 1 for a line that was
        // rasterised smaller than asked because it would not fit in a texture.
        float scale = 1.0f;
    };

    explicit FontCache(SDL_Renderer* renderer);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // A rendered text at a pixel size (1 to kMaxPixelSize, clamped); an empty texture for
    // empty text or no usable font. A line longer than a texture may be is rasterised at a
    // smaller size and says how much to enlarge it; one too long even at the smallest size is
    // not drawn, with one error.
    Line Render(std::string_view text, int pixelSize);
    // The font file in use (the rounded font, or the fallback), empty when none was found.
    const std::string& FontFile();

    static constexpr const char* kPreferredFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr std::size_t kMaxLines = 256;
    // The largest glyphs rasterised: a headline on a tablet stays well below.
    static constexpr int kMaxPixelSize = 512;
    // The longest side and the most pixels of one rendered line.
    static constexpr int kMaxLineSide = 8192;
    static constexpr long long kMaxLinePixels = 8192LL * 1024;

private:
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* m_renderer;
    int m_maxSide = kMaxLineSide;  // the renderer's texture limit when it is smaller
    bool m_ttfStarted = false;
    bool m_fontLooked = false;
    std::string m_fontFile;
    std::unordered_map<int, TTF_Font*> m_fonts;
    // Least recently used lines first, so the cache stays bounded with changing texts.
    std::list<std::pair<std::string, Line>> m_lines;
    std::unordered_map<std::string, std::list<std::pair<std::string, Line>>::iterator> m_lineIndex;
    std::string m_key;  // reused: looking a line up allocates nothing
};

}  // namespace Velmora::Platform
