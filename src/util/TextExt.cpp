/*
 * Changes a label's colour by reading it whole, altering a copy and setting that back, so
 * untouched channels keep their values.
 */
#include "util/TextExt.h"

#include "platform/Color.h"
#include "platform/Text.h"

namespace Velmora {

void TextExt::SetColor(Platform::Text& text, std::span<const float> rgba) {
    Platform::Color color = text.GetColor();
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    // Two values change only r and g.
    for (std::size_t i = 0; i < rgba.size() && i < 4; ++i) *channels[i] = rgba[i];
    text.SetColor(color);
}

void TextExt::SetAlpha(Platform::Text& text, float a) {
    text.SetColor(text.GetColor().WithAlpha(a));
}
float TextExt::Alpha(const Platform::Text& text) {
    return text.GetColor().a;
}

}  // namespace Velmora
