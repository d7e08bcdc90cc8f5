/*
 * Finds the game system at init and raises its ad counter when a matching event arrives while the
 * component is active.
 */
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
    if (!FirstMatch(m_incrementEvs, ev, scope)) return false;
    // The event counts as handled even when the system is gone. Several matching entries still add
    // one step, not one each.
    if (OTWSystem* system = m_system.Get()) system->IncrementAdCounter();
    return true;
}

}  // namespace Oakhaven::Treatworks
