/*
 * Turns matching events into records. Initialisation looks up the store through the engine's
 * persisters and reports empty record ids. Later each event is tested against the entries of
 * m_recordEvs, and the non-empty ids of a matching entry go to the subclass's Record along with
 * the record set that entry chose. Without a store the base class still gets the event, but
 * nothing is recorded.
 */
#include "pretend/components/PtdRecorderBase.h"

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/persistence/PtdPersister.h"
#include "pretend/persistence/SaveObjectData.h"

namespace Velmora::Pretend {

void PtdRecorderBase::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    const std::string who = Object().LogPrefix(TypeName());
    Core::VelEngine* engine = sceneStarter.Engine();
    auto* persisters = engine ? engine->GetSystem<Serialization::GamePersisters>() : nullptr;
    m_persister = persisters ? persisters->GetPersister<PtdPersister>() : nullptr;
    if (!m_persister) Platform::Log::Error(who + "no PtdPersister among the systems; nothing is recorded");
    for (std::size_t i = 0; i < m_recordEvs.size(); ++i) {
        const std::vector<std::string>& ids = m_recordEvs[i].m_recordIds;
        for (std::size_t j = 0; j < ids.size(); ++j)
            if (ids[j].empty())
                Platform::Log::Error(who + "m_recordEvs " + std::to_string(i) + ": record id " +
                                     std::to_string(j) + " (m_recordIds) is empty; it is not recorded");
    }
}

bool PtdRecorderBase::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    PtdPersister* store = m_persister.Get();
    if (!IsActive() || !store) return false;
    // Every matching entry records, not only the first; the event stays free for others.
    for (const RecordEv& entry : m_recordEvs) {
        // Entries are independent: one that doesn't match is skipped, and two that match the same
        // event both record.
        if (!entry.Matches(ev, scope, false)) continue;
        SaveObjectData& records = entry.m_isTemporary ? store->GetTemp() : store->GetRecord();
        bool recorded = false;
        for (const std::string& id : entry.m_recordIds) {
            if (id.empty()) continue;  // said at initialisation
            Record(id, records, ev);
            recorded = true;
        }
        // Sent once per entry and after its last id, so listeners run when Record has been called
        // for the whole entry. Ids "" and "a" give one record and one event; an entry with only ""
        // stays silent.
        if (recorded) BroadcastEvent(entry.m_onRecordedEv);
    }
    return false;
}

}  // namespace Velmora::Pretend
