/*
 * Keeps a running count and announces it; the maximum only triggers an event and does not clamp
 * the count. Delta filters are tried before maximum filters, so an event that matches both changes
 * only the count. After a delta the events go out in the order maximum, zero, count, and
 * SendCounted puts the number at the end of the authored event id.
 */
#include "pretend/components/PtdCounter.h"

#include <charconv>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Velmora::Pretend {

namespace {

// Appends n in decimal without building a temporary string.
void AppendDecimal(std::string& text, int n) {
    // Fits the longest 32-bit value, -2147483648 with its 11 characters, so the conversion has
    // room and its error code is not read.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    text.append(digits, result.ptr);
}

}  // namespace

void PtdCounter::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_cur = 0;
    m_maxValid = !m_hasMaxEv || m_maxCounter >= 0;
    if (!m_maxValid)
        Platform::Log::Error(Object().LogPrefix("PtdCounter") + "m_maxCounter " +
                             std::to_string(m_maxCounter) +
                             " is below zero; the maximum is ignored until a valid one arrives");
    for (std::size_t i = 0; i < m_maxEvs.size(); ++i)
        if (m_maxEvs[i].m_max < 0)
            Platform::Log::Error(Object().LogPrefix("PtdCounter") + "m_maxEvs " + std::to_string(i) +
                                 ": m_max " + std::to_string(m_maxEvs[i].m_max) +
                                 " is below zero; the entry is ignored");
    m_countedEv.m_senderId = m_onCountedEv.m_senderId;
    m_countedEv.m_eventId.reserve(m_onCountedEv.m_eventId.size() + 12);
}

bool PtdCounter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (const CounterDeltaEv* delta = FirstMatch(m_deltaEvs, ev, scope)) {
        if (delta->m_resetFirst) m_cur = 0;
        // Wraps instead of overflowing: a count this far out is content gone wrong anyway.
        m_cur = static_cast<int>(static_cast<unsigned>(m_cur) + static_cast<unsigned>(delta->m_delta));
        // Reaching the maximum is enough: with m_maxCounter 3, a count of 3 sends the event, and
        // so does each further delta that leaves it at 3 or above.
        if (m_hasMaxEv && m_maxValid && m_cur >= m_maxCounter) BroadcastEvent(m_onExceedMaxEv);
        if (m_hasReachZeroEv && m_cur == 0) BroadcastEvent(m_onReachZeroEv);
        if (m_hasCountEv) SendCounted();
        return true;
    }
    if (const CounterMaxEv* max = FirstMatch(m_maxEvs, ev, scope)) {
        // Said once at initialisation; the maximum in force stays.
        if (max->m_max < 0) return true;
        // The current count is not compared with the new maximum here; that waits for the next
        // delta.
        m_maxCounter = max->m_max;
        m_maxValid = true;
        return true;
    }
    return false;
}

void PtdCounter::SendCounted() {
    // While the flag is set, receivers are still being handed m_countedEv, and rewriting its id
    // would change the event under them.
    if (m_sendingCounted) {
        BaseSenderEv nested(m_onCountedEv.m_senderId, m_onCountedEv.m_eventId);
        AppendDecimal(nested.m_eventId, m_cur);
        BroadcastEvent(nested);
        return;
    }
    m_countedEv.m_senderId = m_onCountedEv.m_senderId;
    m_countedEv.m_eventId = m_onCountedEv.m_eventId;
    // An authored id "count" goes out as "count7" when the count is 7.
    AppendDecimal(m_countedEv.m_eventId, m_cur);
    m_sendingCounted = true;
    BroadcastEvent(m_countedEv);
    m_sendingCounted = false;
}

}  // namespace Velmora::Pretend
