/*
 * Each update compares the child count with the last one seen: a difference rebuilds the stacker
 * from the current children's rectangles, and an unchanged count lets the existing stacker advance
 * by dt.
 */
#include "pretend/components/PtdStackable.h"

#include <vector>

#include "platform/SceneObject.h"

namespace Velmora::Pretend {

void PtdStackable::UpdateComponent(float dt) {
    const Platform::SceneObject& self = Object();
    if (self.ChildCount() == m_childCount) {
        if (m_stacker) m_stacker->Arrange(dt);
        return;
    }
    // Rebuilt; nothing moves on this frame.
    m_childCount = self.ChildCount();
    m_stacker.reset();
    // With no children there is no stacker, so Stacker() returns null until some arrive.
    if (m_childCount == 0) return;
    std::vector<Platform::LayoutRect*> rects;
    rects.reserve(m_childCount);
    for (const auto& child : self.Children()) rects.push_back(&child->Rect());
    m_stacker.emplace(rects, m_startPos, m_axis, m_direction, m_spacing, m_duration);
}

}  // namespace Velmora::Pretend
