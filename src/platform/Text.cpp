/*
 * Each setter returns early on an unchanged value and otherwise stores it and calls
 * MarkVisualDirty(), so setting the same text or colour every frame marks nothing.
 */
#include "platform/Text.h"

namespace Velmora::Platform {

void Text::SetText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    MarkVisualDirty();
}

void Text::SetFontSize(int size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    MarkVisualDirty();
}

void Text::SetColor(const Color& color) {
    if (color == m_color) return;
    m_color = color;
    MarkVisualDirty();
}

void Text::SetAlignment(TextAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    MarkVisualDirty();
}

}  // namespace Velmora::Platform
