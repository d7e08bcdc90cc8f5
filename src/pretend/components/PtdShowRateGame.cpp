/*
 * Looks up the rating system once at init and forwards matching events to it while the component
 * is active.
 */
#include "pretend/components/PtdShowRateGame.h"

#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "pretend/IRateGame.h"

namespace Velmora::Pretend {

void PtdShowRateGame::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Core::VelEngine* engine = sceneStarter.Engine();
    m_rateGame.Reset(engine ? engine->GetSystem<IRateGame>() : nullptr);
}

bool PtdShowRateGame::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!FirstMatch(m_shouldShowRateGame, ev, scope)) return false;
    // The counter check is left to the rating system, which only receives the flag; a match
    // returns true even when there is no such system.
    if (IRateGame* rate = m_rateGame.Get()) rate->Show(m_isCheckCounter);
    return true;
}

}  // namespace Velmora::Pretend
