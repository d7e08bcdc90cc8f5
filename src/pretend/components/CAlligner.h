#pragma once
#include <span>
#include <vector>

#include "pretend/components/CAllignable.h"

namespace Velmora::Platform {
class LayoutRect;
}

namespace Velmora::Pretend {

// Lines rectangles up in a row centred on x = 0 with their bottoms on y = 0, keeping their
// left-to-right order.
class CAlligner {
public:
    CAlligner(std::span<Platform::LayoutRect* const> rects, float time, float spacing);

    void Arrange(float dt);
    // Half the rectangle's height: the y that puts its bottom on 0.
    static float GetY(const Platform::LayoutRect& rt);

    const std::vector<CAllignable>& Units() const { return m_units; }

private:
    std::vector<CAllignable> m_units;
};

}  // namespace Velmora::Pretend
