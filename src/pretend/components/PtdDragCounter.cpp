/*
 * Turns a drag into counts on a set of receivers. Each swiping step moves the object first, then
 * tests its check area against every receiver and offers a count to those it overlaps; the
 * receiver itself decides whether to take it. A receiver that fills up calls back into
 * OnCounterDone, which stops the counting once all are full, and a receiver's reset clears that
 * state again.
 */
#include "pretend/components/PtdDragCounter.h"

#include "pretend/components/PtdDragCounterReceiver.h"
#include "util/LayoutRectExt.h"
#include "util/RectExt.h"

namespace Velmora::Pretend {

void PtdDragCounter::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdDragSnapBack::InitComponent(sceneStarter, gameController);
    for (const auto& target : m_targets)
        if (PtdDragCounterReceiver* receiver = target.Get()) receiver->SetDragCounter(this);
    m_done = false;
}

void PtdDragCounter::OnSwiping(const UI::SwipeEventData& ev) {
    if (m_lockSwipe || m_done) return;
    PtdDraggable::OnSwiping(ev);
    const Platform::LayoutRect* checkArea = m_checkArea.Get();
    if (!IsDragging() || !checkArea) return;
    const Platform::Rect own = LayoutRectExt::RectAgainstRoot(*checkArea);
    bool counted = false;
    for (const auto& target : m_targets) {
        PtdDragCounterReceiver* receiver = target.Get();
        const Platform::LayoutRect* rect = receiver ? receiver->GetLayoutRect() : nullptr;
        if (!rect || !RectExt::Intersects(own, LayoutRectExt::RectAgainstRoot(*rect))) continue;
        bool isPlayCountSfx = false;
        // Without a tween to wait for, the receiver can fill up inside this call and reach
        // OnCounterDone, so m_done may turn true while the loop is still running.
        receiver->IncCounter(m_tweenCount, isPlayCountSfx);
        counted = counted || isPlayCountSfx;
    }
    // Played once per step, however many receivers counted in it.
    if (counted) PlaySfx(m_sfxs);
}

void PtdDragCounter::OnEndSwipe(const UI::SwipeEventData& ev) {
    if (m_lockSwipe) return;
    if (m_done) {
        // Done during this very drag: the drag still has to end, or the object would stay
        // busy for good and never be picked up again after a reset.
        PtdDraggable::OnEndSwipe(ev);
        return;
    }
    PtdDragSnapBack::OnEndSwipe(ev);
}

void PtdDragCounter::OnCounterDone() {
    for (const auto& target : m_targets) {
        const PtdDragCounterReceiver* receiver = target.Get();
        // A target whose handle gives null is skipped, so it cannot hold up completion.
        if (receiver && !receiver->IsDone()) return;
    }
    m_done = true;
    BroadcastEvent(m_onAllCounterDoneEv);
}

}  // namespace Velmora::Pretend
