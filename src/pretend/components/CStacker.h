#pragma once
#include <span>
#include <vector>

#include "platform/Vector2.h"
#include "pretend/components/CAllignable.h"
#include "ui/SwipeEventData.h"

namespace Velmora::Platform {
class LayoutRect;
}

namespace Velmora::Pretend {

// Piles rectangles one after the other along an axis from a start position.
class CStacker {
public:
    // Each rectangle in order goes to the running position p (from startPos); then
    // p[axis] += direction * its size along the axis + spacing.
    CStacker(std::span<Platform::LayoutRect* const> rects, Platform::Vector2 startPos, UI::SwipeAxis axis,
             int direction, float spacing, float time);

    void Arrange(float dt);

    const std::vector<CAllignable>& Units() const { return m_units; }

private:
    std::vector<CAllignable> m_units;
};

}  // namespace Velmora::Pretend
