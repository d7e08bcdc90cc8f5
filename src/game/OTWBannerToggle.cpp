#include "game/OTWBannerToggle.h"

#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "game/OTWSystem.h"

namespace Oakhaven::Treatworks {

void OTWBannerToggle::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                    Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Velmora::Core::VelEngine* engine = sceneStarter.Engine();
    m_system = engine ? engine->GetSystem<OTWSystem>() : nullptr;
    if (m_shouldToggleOnAwake && m_system) m_system->ShowBanner(m_flag);
}

bool OTWBannerToggle::OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const BannerToggleEv* filter = FirstMatch(m_toggleEvs, ev, scope);
    if (!filter) return false;
    if (m_system) m_system->ShowBanner(filter->m_flag);
    return true;
}

}  // namespace Oakhaven::Treatworks
