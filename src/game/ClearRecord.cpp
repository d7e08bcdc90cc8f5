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
        Velmora::Platform::Log::Error("ClearRecord on " + Object().Path() + ": no PtdPersister among the systems");
}

bool ClearRecord::OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !m_persister) return false;
    for (const auto& filter : m_cleanTempRecordEvs) {
        if (!filter.Matches(ev, scope, false)) continue;
        m_persister->FlushTempRecord();
        return true;
    }
    return false;
}

}  // namespace Oakhaven::Coralbake
