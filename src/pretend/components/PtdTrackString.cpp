/*
 * Turns saved strings into events: the text stored under an entry's record id becomes the id of
 * the event sent. Track runs when the base class asks for it, and also when an event matches this
 * component's own trigger list. Since a receiver may cause another Track before the first has
 * ended, the shared event object is guarded by a flag.
 */
#include "pretend/components/PtdTrackString.h"

#include "pretend/persistence/PtdPersister.h"
#include "pretend/persistence/SaveObjectData.h"

namespace Velmora::Pretend {

void PtdTrackString::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdTrackerBase::InitComponent(sceneStarter, gameController);
    std::vector<const TrackerEv*> entries;
    for (const TrackerEv& entry : m_trackEvs) entries.push_back(&entry);
    CheckRecordIds("m_trackEvs", entries);
}

bool PtdTrackString::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    // The base may already have tracked; its result is kept so that an event matching only its
    // list still counts as handled.
    const bool tracked = PtdTrackerBase::OnReceiveEvent(ev, scope);
    // An event both lists match tracks twice.
    if (!IsActive() || !FirstMatch(m_trackTriggerEv, ev, scope)) return tracked;
    Track();
    return true;
}

void PtdTrackString::Track() {
    if (!m_persister) return;
    for (const TrackerEv& entry : m_trackEvs) {
        if (entry.m_recordId.empty()) continue;  // said at initialisation
        const SaveObjectData* records = RecordsOf(entry);
        // Null means there is no store, which holds for the remaining entries too, so the loop
        // ends.
        if (!records) return;
        // The outer run's m_foundEv is still being delivered; writing a new id into it would
        // change that event under its receivers.
        if (m_sendingFound) {
            BaseSenderEv nested;
            if (records->TryGetString(entry.m_recordId, nested.m_eventId))
                BroadcastEvent(nested);
            else
                BroadcastEvent(entry.m_onNotFoundEv);
            continue;
        }
        if (!records->TryGetString(entry.m_recordId, m_foundEv.m_eventId)) {
            BroadcastEvent(entry.m_onNotFoundEv);
            continue;
        }
        m_sendingFound = true;
        BroadcastEvent(m_foundEv);
        m_sendingFound = false;
    }
}

}  // namespace Velmora::Pretend
