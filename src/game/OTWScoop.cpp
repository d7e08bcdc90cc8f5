/*
 * Turns a drag into alternating scoop and pour steps by testing the scoop's rectangle against the
 * tubs and the pour area. m_isScooping says which step comes next, and m_counter counts finished
 * pours. OnStartGame must run first, because it builds the tub list that Scoop searches. Each step
 * is announced by a copy of a template event with a number or tub name appended.
 */
#include "game/OTWScoop.h"

#include <charconv>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "util/LayoutRectExt.h"
#include "util/RectExt.h"

namespace Oakhaven::Treatworks {

using Velmora::LayoutRectExt;
using Velmora::RectExt;
using Velmora::Platform::LayoutRect;
using Velmora::Platform::LayoutRectRef;
using Velmora::Platform::Log;
using Velmora::Platform::Rect;
using Velmora::Pretend::BaseSenderEv;

void OTWScoop::OnStartGame() {
    PtdDraggable::OnStartGame();
    const std::string who = Object().LogPrefix("OTWScoop");
    if (m_useMultipleScoopArea) {
        // Cleared first, so starting again does not add the same tubs twice.
        m_tubs.clear();
        for (std::size_t i = 0; i < m_scoopAreas.size(); ++i) {
            if (m_scoopAreas[i])
                m_tubs.push_back(m_scoopAreas[i]);
            else
                Log::Warning(who + "m_scoopAreas/" + std::to_string(i) + " names no tub; it is skipped");
        }
        if (m_scoopAreas.empty()) Log::Warning(who + "m_scoopAreas is empty; the scoop never scoops");
    } else {
        m_tubs.assign(1, m_scoopArea);
        if (!m_scoopArea) {
            m_tubs.clear();
            Log::Warning(who + "m_scoopArea names no tub; the scoop never scoops");
        }
    }
    if (m_maxCount <= 0)
        Log::Warning(who + "m_maxCount is " + std::to_string(m_maxCount) + "; the scoop never scoops");
    if (!m_myArea) Log::Error(who + "no m_myArea; the scoop can neither scoop nor pour");
    if (!m_pourArea) Log::Error(who + "no m_pourArea; a scoop is never poured");
}

void OTWScoop::OnSwiping(const Velmora::UI::SwipeEventData& ev) {
    PtdDraggable::OnSwiping(ev);
    // Only a drag this scoop accepted scoops or pours: a refused one does not move it.
    if (!IsDragging() || m_counter >= m_maxCount) return;
    const LayoutRect* mine = m_myArea.Get();
    if (!mine) return;
    // Rectangles are compared in the root's space, since the scoop and the areas may have
    // different parents.
    const Rect own = LayoutRectExt::RectAgainstRoot(*mine);
    // One swipe event does at most one step: where tub and pour area overlap, the pour waits for
    // the next event.
    if (m_isScooping)
        Pour(own);
    else
        Scoop(own);
}

// A held ball survives letting go, as m_isScooping is not touched; the next accepted drag can pour
// it.
void OTWScoop::OnEndSwipe(const Velmora::UI::SwipeEventData& ev) {
    PtdDraggable::OnEndSwipe(ev);
    BroadcastEvent(m_endDragEv);
}

void OTWScoop::Pour(const Rect& own) {
    const LayoutRect* pour = m_pourArea.Get();
    if (!pour || !RectExt::Intersects(own, LayoutRectExt::RectAgainstRoot(*pour))) return;
    m_isScooping = false;
    // Listeners run before the counter rises, so Counter() still gives the old value to them. With
    // m_maxCount 3 the pours are numbered 1, 2 and 3, and the done event follows the third.
    BroadcastNumbered(m_pourEv, m_counter + 1);
    m_counter += 1;
    if (m_counter >= m_maxCount) BroadcastEvent(m_doneEv);
}

// There is no break: a scoop touching two tubs sends both pairs of events, with the same number.
void OTWScoop::Scoop(const Rect& own) {
    // Indexed: a reaction to the events may not grow the list, but stay safe if it does.
    for (std::size_t i = 0; i < m_tubs.size(); ++i) {
        const LayoutRect* tub = m_tubs[i].Get();
        if (!tub || !RectExt::Intersects(own, LayoutRectExt::RectAgainstRoot(*tub))) continue;
        m_isScooping = true;
        BroadcastNumbered(m_scoopEv, m_counter + 1);
        // Read again: the object may have gone during the delivery above.
        if (const LayoutRect* still = m_tubs[i].Get())
            BroadcastWith(m_scoopTargetNameEv, still->Owner().Name());
    }
}

void OTWScoop::BroadcastNumbered(const BaseSenderEv& templateEv, int number) {
    // Sixteen characters hold any 32-bit int, whose longest form has eleven, so the to_chars
    // result is not checked.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    BroadcastWith(templateEv, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// The suffix goes onto a fresh copy each time, so numbers do not pile up: an id "pour" gives
// "pour1", then "pour2".
void OTWScoop::BroadcastWith(const BaseSenderEv& templateEv, std::string_view suffix) {
    m_sentEv.m_senderId.assign(templateEv.m_senderId);
    m_sentEv.m_eventId.assign(templateEv.m_eventId).append(suffix);
    BroadcastEvent(m_sentEv);
}

}  // namespace Oakhaven::Treatworks
