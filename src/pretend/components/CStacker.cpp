/*
 * Lays rectangles out one after another along an axis, in the order given, and glides each to its
 * place as Arrange is called.
 */
#include "pretend/components/CStacker.h"

#include "platform/LayoutRect.h"

namespace Velmora::Pretend {

CStacker::CStacker(std::span<Platform::LayoutRect* const> rects, Platform::Vector2 startPos, UI::SwipeAxis axis,
                   int direction, float spacing, float time) {
    m_units.reserve(rects.size());
    Platform::Vector2 p = startPos;
    for (Platform::LayoutRect* rt : rects) {
        // A null entry takes no room in the stack.
        if (!rt) continue;
        m_units.emplace_back(*rt, p, time);
        // Each step uses the size of the rectangle just placed: with direction 1, width 100 and
        // spacing 10, the next one lands 110 further on.
        const Platform::Vector2 size = rt->RectSize();
        if (axis == UI::SwipeAxis::Horizontal) p.x += static_cast<float>(direction) * size.x + spacing;
        else p.y += static_cast<float>(direction) * size.y + spacing;
    }
}

void CStacker::Arrange(float dt) {
    for (CAllignable& unit : m_units) unit.Arrange(dt);
}

}  // namespace Velmora::Pretend
