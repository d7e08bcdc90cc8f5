/*
 * Sets the banner's visibility through the game system, once at init if asked to and again on each
 * matching event while active.
 */
#include "game/OTWBannerToggle.h"

#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "game/OTWSystem.h"

namespace Oakhaven::Treatworks {

void OTWBannerToggle::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                    Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Velmora::Core::VelEngine* engine = sceneStarter.Engine();
    OTWSystem* system = engine ? engine->GetSystem<OTWSystem>() : nullptr;
    m_system = system;
    // This first setting does not look at IsActive, unlike the event route below.
    if (m_shouldToggleOnAwake && system) system->ShowBanner(m_flag);
}

bool OTWBannerToggle::OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const BannerToggleEv* filter = FirstMatch(m_toggleEvs, ev, scope);
    if (!filter) return false;
    // The flag comes from the matched entry, not from the component's own m_flag, which serves
    // only at init.
    if (OTWSystem* system = m_system.Get()) system->ShowBanner(filter->m_flag);
    return true;
}

}  // namespace Oakhaven::Treatworks
