/*
 * Passes matching events on to the engine's rate system as counts and reports when its limit is
 * exceeded.
 */
#include "pretend/components/PtdRateGameCounter.h"

#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "pretend/IRateGame.h"

namespace Velmora::Pretend {

void PtdRateGameCounter::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Core::VelEngine* engine = sceneStarter.Engine();
    m_rateGame.Reset(engine ? engine->GetSystem<IRateGame>() : nullptr);
}

bool PtdRateGameCounter::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!FirstMatch(m_onAddCount, ev, scope)) return false;
    IRateGame* rate = m_rateGame.Get();
    // The event matched, so it counts as handled even without a rate system.
    if (!rate) return true;
    rate->AddCount();
    // Asked after AddCount, so the count just added is included.
    if (rate->IsExceedCounter()) BroadcastEvent(m_onExceedMaxEv);
    return true;
}

}  // namespace Velmora::Pretend
