#include "pretend/components/PtdDragCol.h"

#include "platform/SceneObject.h"
#include "util/LayoutRectExt.h"
#include "util/RectExt.h"

namespace Velmora::Pretend {

void PtdDragCol::OnSwiping(const UI::SwipeEventData& ev) {
    if (m_lockSwipe) return;
    PtdDraggable::OnSwiping(ev);
    // A swipe that was refused at its start drops nothing.
    if (IsDragging()) CheckDragCollision(ev);
}

void PtdDragCol::CheckDragCollision(const UI::SwipeEventData& ev) {
    const Platform::LayoutRect* checkArea = m_checkArea.Get();
    if (!checkArea) return;
    const Platform::Rect own = LayoutRectExt::RectAgainstRoot(*checkArea);
    for (const Platform::LayoutRectRef& entry : m_dropTargets) {
        const Platform::LayoutRect* target = entry.Get();
        if (!target || !RectExt::Intersects(own, LayoutRectExt::RectAgainstRoot(*target))) continue;
        m_lockSwipe = true;
        m_dropEv.m_senderId.assign(m_successDropEv.m_senderId);
        m_dropEv.m_eventId.assign(m_successDropEv.m_eventId).append(target->Owner().Name());
        BroadcastEvent(m_dropEv);
        // The drag ends here; the lock keeps the object where it touched the target.
        OnEndSwipe(ev);
        return;
    }
}

}  // namespace Velmora::Pretend
