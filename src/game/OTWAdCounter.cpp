#include "game/OTWAdCounter.h"

#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "game/OTWSystem.h"

namespace Oakhaven::Treatworks {

void OTWAdCounter::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                 Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Velmora::Core::VelEngine* engine = sceneStarter.Engine();
    m_system = engine ? engine->GetSystem<OTWSystem>() : nullptr;
}

bool OTWAdCounter::OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const Velmora::Pretend::BaseReceiverEv& filter : m_incrementEvs) {
        if (!filter.Matches(ev, scope, false)) continue;
        if (m_system) m_system->IncrementAdCounter();
        return true;
    }
    return false;
}

}  // namespace Oakhaven::Treatworks
