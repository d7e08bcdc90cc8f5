/*
 * Looks up the cross-promotion system once at init and asks it for the pop-up when an active
 * component receives an event that one of its filters accepts.
 */
#include "pretend/components/PtdShowCrossPromoPopUp.h"

#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "pretend/ICrossPromoPopUp.h"

namespace Velmora::Pretend {

void PtdShowCrossPromoPopUp::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    Core::VelEngine* engine = sceneStarter.Engine();
    m_crossPromoManager.Reset(engine ? engine->GetSystem<ICrossPromoPopUp>() : nullptr);
}

bool PtdShowCrossPromoPopUp::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& filter : m_shouldShowPopUp) {
        if (!filter.Matches(ev, scope, false)) continue;
        if (ICrossPromoPopUp* manager = m_crossPromoManager.Get()) manager->ShowPopup(0, true);
        // Returning at the first match keeps one event from opening the pop-up twice; the event
        // counts as handled even without a manager.
        return true;
    }
    return false;
}

}  // namespace Velmora::Pretend
