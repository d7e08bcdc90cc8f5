/*
 * Moves a rectangle along a CPathwayable: a step advances the path, then copies its current point
 * to the rectangle.
 */
#include "pretend/components/MovableUnit.h"

#include "platform/SceneObject.h"

namespace Velmora::Pretend {

MovableUnit::MovableUnit(Platform::LayoutRect& rt, std::span<const Platform::Vector2> points, float speed, bool shouldLoop)
    : m_layoutRect(&rt.Owner()), m_pathway(points, speed), m_shouldLoop(shouldLoop) {
    m_pathway.SetProgress(rt.AnchoredPosition());
}

void MovableUnit::Move(float dt) {
    Platform::LayoutRect* rt = m_layoutRect.Get();
    // The rectangle may be gone before the unit is, and a path without points has no current point
    // to copy.
    if (!rt || m_pathway.WayPoints().empty()) return;
    if (m_pathway.Moving(dt, false)) {
        rt->SetAnchoredPosition(m_pathway.Cur());
        return;
    }
    if (m_shouldLoop) {
        m_pathway.Reset();
        return;
    }
    // The last step ran past the end: land exactly on it.
    rt->SetAnchoredPosition(m_pathway.Cur());
}

}  // namespace Velmora::Pretend
