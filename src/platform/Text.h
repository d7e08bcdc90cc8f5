/*
 * Holds what a label shows and lists it once in Fields(), which a visitor walks with a name and a
 * reference for each member. The setters for text, size, colour and alignment go through
 * MarkVisualDirty(); a visitor that writes through Fields() reaches the members directly and
 * passes no setter.
 */
#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/EnumNames.h"

namespace Velmora::Platform {

// The value is row * 3 + column: MiddleRight is row 1, column 2, so 5. The name table below
// repeats these numbers and must change with them.
enum class TextAlignment {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
VELMORA_ENUM_NAMES(TextAlignment, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                   {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                   {"LowerRight", 8})

// A text label drawn inside its object's layout rectangle.
class Text : public Behaviour {
public:
    template <class V>
    void Fields(V& v) {
        v("text", m_text);
        v("fontSize", m_fontSize);
        v("color", m_color);
        v("alignment", m_alignment);
        v("raycastTarget", m_raycastTarget);
    }

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color);
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment);
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool hit) { m_raycastTarget = hit; }

    HitRole HitTestRole() const override { return HitRole::Text; }

private:
    std::string m_text;
    int m_fontSize = 48;
    Color m_color{0.2f, 0.2f, 0.25f, 1};
    TextAlignment m_alignment = TextAlignment::MiddleCenter;
    bool m_raycastTarget = false;
};

}  // namespace Velmora::Platform
