/*
 * Draws a number and sends it as the tail of an event id, so receivers can react to one particular
 * outcome. There are two ways in: OnStartGame uses the component's own range, and OnReceiveEvent
 * uses the range of the entry that matched. Both draw through GetRandom, which also copes with
 * reversed ranges; InitComponent only warns about them.
 */
#include "pretend/components/PtdRandomNumber.h"

#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "util/MathExtensions.h"

namespace Velmora::Pretend {

namespace {

std::string RangeText(int min, int max) {
    return std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

void PtdRandomNumber::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    const std::string who = Object().LogPrefix("PtdRandomNumber");
    // The component's own range is checked only when it will be used, that is with
    // m_randomOnStart; the fields are left as authored.
    if (m_randomOnStart && m_minNumber > m_maxNumber)
        Platform::Log::Warning(who + "m_minNumber is above m_maxNumber (" +
                               RangeText(m_minNumber, m_maxNumber) + "); numbers are drawn from " +
                               RangeText(m_maxNumber, m_minNumber));
    for (std::size_t i = 0; i < m_randomNumberEvs.size(); ++i) {
        const RandomNumberSenderEv& range = m_randomNumberEvs[i].m_onRandomNumberEv;
        if (range.m_minNumber > range.m_maxNumber)
            Platform::Log::Warning(
                who + "m_randomNumberEvs " + std::to_string(i) + ": m_minNumber is above m_maxNumber (" +
                RangeText(range.m_minNumber, range.m_maxNumber) + "); numbers are drawn from " +
                RangeText(range.m_maxNumber, range.m_minNumber));
    }
}

int PtdRandomNumber::GetRandom(int min, int max) {
    // A range of 6 to 1 becomes 1 to 6 and is drawn below as Range(1, 7).
    if (min > max) std::swap(min, max);
    Platform::RandomGenerator random = MathExtensions::GetRandom();
    // The generator's integer range leaves out its upper end; shift by one where max + 1
    // would not fit.
    if (max < INT_MAX) return random.Range(min, max + 1);
    // Here max is INT_MAX. With min at INT_MAX - 1 the draw gives INT_MAX - 2 or INT_MAX - 1, and
    // adding one brings it back to the wanted pair.
    if (min > INT_MIN) return random.Range(min - 1, max) + 1;
    // Only the full int range is left, where neither end can be moved by one, so a raw draw is
    // converted instead.
    return static_cast<int>(random.NextUInt());
}

void PtdRandomNumber::OnStartGame() {
    PtdComponentActive::OnStartGame();
    if (!m_randomOnStart || !IsActive()) return;
    const int n = GetRandom(m_minNumber, m_maxNumber);
    // A draw of 3 goes out as "ev_startrandom3", with this object's name as the sender id.
    BroadcastEvent(BaseSenderEv(Object().Name(), "ev_startrandom" + std::to_string(n)));
}

bool PtdRandomNumber::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    // Only the first matching entry draws, so the order of the list matters when filters overlap.
    const RandomNumberEvent* entry = FirstMatch(m_randomNumberEvs, ev, scope);
    if (!entry) return false;
    const RandomNumberSenderEv& range = entry->m_onRandomNumberEv;
    GenerateRandomEvent(*entry, GetRandom(range.m_minNumber, range.m_maxNumber));
    return true;
}

void PtdRandomNumber::GenerateRandomEvent(const RandomNumberEvent& entry, int number) {
    const RandomNumberSenderEv& sender = entry.m_onRandomNumberEv;
    // An event id of "roll" and the number 4 give "roll4"; a negative number keeps its minus sign.
    BroadcastEvent(BaseSenderEv(sender.m_senderId, sender.m_eventId + std::to_string(number)));
}

}  // namespace Velmora::Pretend
