#pragma once
#include <span>

#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "util/CPathwayable.h"

namespace Velmora::Pretend {

// One rectangle running along a path, starting from wherever on the path it stands now.
class MovableUnit {
public:
    MovableUnit(Platform::LayoutRect& rt, std::span<const Platform::Vector2> points, float speed, bool shouldLoop);

    // One step along the path. At the end a looping unit starts over (it jumps to the start
    // on the next step); another stays at the end.
    void Move(float dt);

    Platform::LayoutRect* LayoutRect() const { return m_layoutRect.Get(); }
    const CPathwayable& Pathway() const { return m_pathway; }

private:
    Platform::LayoutRectRef m_layoutRect;
    CPathwayable m_pathway;
    bool m_shouldLoop;
};

}  // namespace Velmora::Pretend
