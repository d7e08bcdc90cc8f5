/*
 * Moves child objects along a path whose points are read once, at initialisation; references that
 * do not resolve are left out. The update compares the child count with the last one seen and
 * either moves the existing units or rebuilds them.
 */
#include "pretend/components/PtdMovable.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Velmora::Pretend {

void PtdMovable::InitComponent(Core::ISceneStarter&, IGameController&) {
    m_points.clear();
    for (const Platform::LayoutRectRef& ref : m_pointReferences)
        if (const Platform::LayoutRect* rt = ref.Get()) m_points.push_back(rt->AnchoredPosition());
    if (m_points.size() < 2)
        Platform::Log::Error(Object().LogPrefix() +
                             "PtdMovable needs at least two points; its children stay where they are");
}

void PtdMovable::UpdateComponent(float dt) {
    const std::size_t count = Object().ChildCount();
    // The count starts at 0, so the first update that finds children builds their units.
    if (count == m_childCount) {
        for (MovableUnit& unit : m_children) unit.Move(dt);
        return;
    }
    // Children came or went: new units, and nothing moves this frame.
    m_childCount = count;
    m_children.clear();
    // The list stays empty here, so later frames with the same count move nothing.
    if (m_points.size() < 2) return;
    for (const auto& child : Object().Children()) m_children.emplace_back(child->Rect(), m_points, m_speed, m_shouldLoop);
}

}  // namespace Velmora::Pretend
