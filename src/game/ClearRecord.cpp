/*
 * Looks up the scene-state store once at init, then flushes its temporary record when a matching
 * event arrives while the component is active. The store is held by handle and read again for each
 * event.
 */
#include "game/ClearRecord.h"

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/persistence/PtdPersister.h"

namespace Oakhaven::Coralbake {

void ClearRecord::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Velmora::Core::VelEngine* engine = sceneStarter.Engine();
    auto* persisters = engine ? engine->GetSystem<Velmora::Serialization::GamePersisters>() : nullptr;
    m_persister = persisters ? persisters->GetPersister<Velmora::Pretend::PtdPersister>() : nullptr;
    if (!m_persister)
        Velmora::Platform::Log::Error(Object().LogPrefix("ClearRecord") +
                                      "no PtdPersister among the systems");
}

bool ClearRecord::OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    Velmora::Pretend::PtdPersister* store = m_persister.Get();
    // Without a store the event is not even matched and stays unclaimed; true is returned only
    // after a flush.
    if (!IsActive() || !store) return false;
    // One match is enough: several matching entries still cause a single flush.
    if (!FirstMatch(m_cleanTempRecordEvs, ev, scope)) return false;
    store->FlushTempRecord();
    return true;
}

}  // namespace Oakhaven::Coralbake
