/*
 * Works out each rectangle's place in a centred row once, at construction, and then lets one glide
 * per rectangle carry it there as Arrange is called. Later size changes do not alter the targets.
 */
#include "pretend/components/CAlligner.h"

#include <algorithm>

#include "platform/LayoutRect.h"

namespace Velmora::Pretend {

CAlligner::CAlligner(std::span<Platform::LayoutRect* const> rects, float time, float spacing) {
    std::vector<Platform::LayoutRect*> sorted;
    sorted.reserve(rects.size());
    for (Platform::LayoutRect* rt : rects)
        if (rt) sorted.push_back(rt);
    // Stable, so rectangles at the same x keep the order they were passed in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Platform::LayoutRect* a, const Platform::LayoutRect* b) {
        return a->AnchoredPosition().x < b->AnchoredPosition().x;
    });
    float total = 0.0f;
    for (const Platform::LayoutRect* rt : sorted) total += rt->RectSize().x;
    // The guard keeps size() - 1 from wrapping around on an empty list.
    if (!sorted.empty()) total += spacing * static_cast<float>(sorted.size() - 1);
    // Widths 100 and 50 with spacing 10 total 160: x starts at -80, and the centres land on -30
    // and 55.
    float x = -total / 2.0f;
    m_units.reserve(sorted.size());
    for (Platform::LayoutRect* rt : sorted) {
        const float width = rt->RectSize().x;
        m_units.emplace_back(*rt, Platform::Vector2{x + width / 2.0f, GetY(*rt)}, time);
        x += width + spacing;
    }
}

void CAlligner::Arrange(float dt) {
    for (CAllignable& unit : m_units) unit.Arrange(dt);
}

float CAlligner::GetY(const Platform::LayoutRect& rt) { return rt.RectSize().y / 2.0f; }

}  // namespace Velmora::Pretend
