/*
 * Counts rubs over one target during a drag. After the base class has moved the object, each
 * swiping step that overlaps the target starts the target's tween and adds one, unless that tween
 * is still playing or the maximum is reached. Up to three events can follow a count, and a reset
 * event starts again from 0.
 */
#include "pretend/components/PtdDragStay.h"

#include <charconv>

#include "pretend/PtdObject.h"
#include "util/LayoutRectExt.h"
#include "util/RectExt.h"

namespace Velmora::Pretend {

void PtdDragStay::OnSwiping(const UI::SwipeEventData& ev) {
    PtdDraggable::OnSwiping(ev);
    // Counted also when the finger rests (no movement), but only during an accepted drag.
    if (!IsDragging() || m_counter >= m_maxCount || !m_dragTarget) return;
    PtdObject* target = m_target.Get();
    if (!target || !target->RootTransform()) return;
    if (!RectExt::Intersects(LayoutRectExt::RectAgainstRoot(*m_dragTarget),
                             LayoutRectExt::RectAgainstRoot(*target->RootTransform())))
        return;
    // The running tween sets the pace: staying on the target adds nothing until it has ended.
    if (target->Tweener().IsTweenPlaying(m_onCollidingTweenId)) return;
    target->Tweener().PlayExistingTween({std::string_view(m_onCollidingTweenId)});
    m_counter += 1;
    if (m_hasCounterEv) BroadcastEvent(m_onIncrementedEv);
    if (m_hasCounterWithNumberEv) {
        // Enough for a 32-bit int, which needs at most 11 characters with its sign, so the
        // conversion has room.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, m_counter).ptr;
        m_numberEv.m_senderId.assign(m_onIncrementedWithNumberEv.m_senderId);
        // The count is appended in decimal: an event id of "rub" becomes "rub3" on the third
        // count. Assigning first drops the previous number.
        m_numberEv.m_eventId.assign(m_onIncrementedWithNumberEv.m_eventId).append(digits, end);
        BroadcastEvent(m_numberEv);
    }
    // Sent once per filling, since the check at the top stops further counts until a reset.
    if (m_hasExceedMaxEv && m_counter >= m_maxCount) BroadcastEvent(m_onExceedMaxEv);
}

bool PtdDragStay::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !m_onResetCounterEv.Matches(ev, scope, false)) return false;
    m_counter = 0;
    return true;
}

}  // namespace Velmora::Pretend
