/*
 * Compares the child count on each update: while it is unchanged the arranger moves the row on,
 * and when it differs a new arranger is built from the present children.
 */
#include "pretend/components/PtdAllignable.h"

#include <vector>

#include "platform/SceneObject.h"

namespace Velmora::Pretend {

void PtdAllignable::UpdateComponent(float dt) {
    const Platform::SceneObject& self = Object();
    if (self.ChildCount() == m_childCount) {
        if (m_arranger) m_arranger->Arrange(dt);
        return;
    }
    // Rebuilt; nothing moves on this frame.
    m_childCount = self.ChildCount();
    // Dropped before the zero test, so Arranger() gives none once the last child has gone.
    m_arranger.reset();
    if (m_childCount == 0) return;
    std::vector<Platform::LayoutRect*> rects;
    rects.reserve(m_childCount);
    for (const auto& child : self.Children()) rects.push_back(&child->Rect());
    m_arranger.emplace(rects, m_duration, m_spacing);
}

}  // namespace Velmora::Pretend
