/*
 * Saves all persisters at once when the event described by m_shouldSaveEvs arrives. InitComponent
 * fetches the persisters system from the engine, and OnReceiveEvent calls SaveAll on it if the
 * component is active and the filter matches.
 */
#include "pretend/components/PtdSaveRecord.h"

#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Velmora::Pretend {

void PtdSaveRecord::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Core::VelEngine* engine = sceneStarter.Engine();
    m_persister = engine ? engine->GetSystem<Serialization::GamePersisters>() : nullptr;
    if (!m_persister)
        Platform::Log::Error(Object().LogPrefix("PtdSaveRecord") +
                             "no GamePersisters among the systems; nothing is saved");
}

bool PtdSaveRecord::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    Serialization::GamePersisters* persisters = m_persister.Get();
    // A filter with neither id is turned away before Matches is asked, so an unset field never
    // causes a save; one id is enough.
    if (!IsActive() || !persisters ||
        (m_shouldSaveEvs.m_eventId.empty() && m_shouldSaveEvs.m_senderId.empty()) ||
        !m_shouldSaveEvs.Matches(ev, scope, false))
        return false;
    persisters->SaveAll();
    return true;
}

}  // namespace Velmora::Pretend
