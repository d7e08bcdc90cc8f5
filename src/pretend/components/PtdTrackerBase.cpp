/*
 * Supplies the parts that the record trackers share: finding the persister, deciding when to track
 * and choosing the record set. InitComponent must run first, because it fills the handle through
 * which records are reached. After that the start of the game and matching events lead to the
 * subclass's Track, which gets its records from RecordsOf.
 */
#include "pretend/components/PtdTrackerBase.h"

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/events/TrackerEv.h"
#include "pretend/persistence/PtdPersister.h"

namespace Velmora::Pretend {

void PtdTrackerBase::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Core::VelEngine* engine = sceneStarter.Engine();
    // A missing engine or missing GamePersisters ends in the same null handle and the same single
    // error as a missing persister.
    auto* persisters = engine ? engine->GetSystem<Serialization::GamePersisters>() : nullptr;
    m_persister = persisters ? persisters->GetPersister<PtdPersister>() : nullptr;
    if (!m_persister)
        Platform::Log::Error(Object().LogPrefix(TypeName()) +
                             "no PtdPersister among the systems; nothing is tracked");
}

// Unlike the event path, this one does not ask IsActive before tracking.
void PtdTrackerBase::OnStartGame() {
    PtdComponentActive::OnStartGame();
    Track();
}

bool PtdTrackerBase::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    // An inactive component ignores its filters. True is returned only when Track was run,
    // whatever the parent class returned.
    if (!IsActive() || !FirstMatch(m_shouldTrackEvs, ev, scope)) return false;
    Track();
    return true;
}

// The result points into the store, so the caller does not own it. Null comes back only without a
// store; PtdTrackString relies on that to stop its loop.
SaveObjectData* PtdTrackerBase::RecordsOf(const TrackerEv& entry) const {
    PtdPersister* store = m_persister.Get();
    if (!store) return nullptr;
    return entry.m_isTemporary ? &store->GetTemp() : &store->GetRecord();
}

void PtdTrackerBase::CheckRecordIds(const std::string& field,
                                    const std::vector<const TrackerEv*>& entries) const {
    // Positions count from 0, so the second entry is reported as 1.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->m_recordId.empty())
            Platform::Log::Error(Object().LogPrefix(TypeName()) + field + " " + std::to_string(i) +
                                 ": the record id (m_recordId) is empty; the entry is not tracked");
}

}  // namespace Velmora::Pretend
