/*
 * Judges a drag at the moment of release by whether the dragged rectangle overlaps the drop
 * target. InitComponent records where the object came from; a failed drop puts it back under that
 * parent and then moves it to the recorded position, while a successful one may move back without
 * changing parent. The return is a tween stepped by UpdateComponent, and the owner counts as busy
 * until it ends.
 */
#include "pretend/components/PtdDragDrop.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "tween/CTweenMove.h"
#include "util/LayoutRectExt.h"
#include "util/RectExt.h"

namespace Velmora::Pretend {

void PtdDragDrop::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdDraggable::InitComponent(sceneStarter, gameController);
    PtdObject* owner = Owner();
    if (!owner || !m_dragTarget) return;
    m_originParent.Reset(owner->Parent());
    m_originPos = m_dragTarget->AnchoredPosition();
    m_originHome.Reset(m_dragTarget->Owner().Parent());
    if (!m_dropTarget)
        Platform::Log::Error(Object().LogPrefix() + "PtdDragDrop has no m_dropTarget; every drop fails");
}

void PtdDragDrop::OnEndSwipe(const UI::SwipeEventData& ev) {
    // Read before the base call, which clears the flag; a release without an accepted drag must
    // not be judged as a drop.
    const bool wasDragging = m_hasDragged;
    PtdDraggable::OnEndSwipe(ev);
    if (wasDragging) CheckCollisionWithTarget();
}

void PtdDragDrop::UpdateComponent(float dt) {
    // A false result means the move has ended. Only then is the owner freed, since CanStartDrag
    // refuses a busy owner.
    if (m_snapBackTween && !m_snapBackTween->UpdateTween(dt)) {
        m_snapBackTween = nullptr;
        if (PtdObject* owner = Owner()) owner->SetIsInAction(false);
    }
}

void PtdDragDrop::CheckCollisionWithTarget() {
    if (!m_dragTarget) return;
    const Platform::LayoutRect* target = m_dropTarget.Get();
    if (target && RectExt::Intersects(LayoutRectExt::RectAgainstRoot(*m_dragTarget),
                                      LayoutRectExt::RectAgainstRoot(*target))) {
        if (m_hasSuccessDropEv) BroadcastEvent(m_successDropEv);
        // Home again, but under the parent it has now.
        if (m_snapBackOnSuccess) StartReturn();
        return;
    }
    PtdObject* parent = m_originParent.Get();
    if (!parent) return;
    // At -1 the object stays where it was let go, though the failure event can still go out. At
    // -0.5 it does return, with the duration clamped to 0 by StartMoveTo.
    const bool returns = m_snapBackDuration > -1.0f;
    // The parent is restored before the event, so listeners find the object back under it, and
    // before the move, whose target position is relative to the old place.
    if (returns) ReturnUnder(*parent, m_originHome.Get());
    if (m_hasFailDropEv) BroadcastEvent(m_failedDropEv);
    if (returns) StartReturn();
}

void PtdDragDrop::StartReturn() {
    PtdObject* owner = Owner();
    if (!owner) return;
    m_snapBackTween = StartMoveTo(m_originPos, m_snapBackDuration, nullptr);
    if (m_snapBackTween) owner->SetIsInAction(true);
}

}  // namespace Velmora::Pretend
