#pragma once
#include <span>

namespace Velmora::Platform {
class Text;
}

namespace Velmora {

// Shorthands over a UI text label's colour.
class TextExt {
public:
    // Component i (r, g, b, a in that order) of the current colour becomes rgba[i] for each i
    // given; values past the fourth are ignored.
    static void SetColor(Platform::Text& text, std::span<const float> rgba);
    static void SetAlpha(Platform::Text& text, float a);
    static float Alpha(const Platform::Text& text);
};

}  // namespace Velmora
