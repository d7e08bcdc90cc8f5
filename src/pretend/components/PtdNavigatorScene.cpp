/*
 * Answers a matching event with a scene change. The base class handles the event first and the
 * active check follows; the first matching filter then supplies both the sounds and the scene id.
 * The sounds are requested before ToScene, while this component and its filter still exist.
 */
#include "pretend/components/PtdNavigatorScene.h"

#include <string>

#include "pretend/IGameController.h"
#include "pretend/components/SfxManagerLookup.h"

namespace Velmora::Pretend {

void PtdNavigatorScene::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager.Reset(FindSfxManager(sceneStarter));
}

bool PtdNavigatorScene::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const NavigatorSceneEv* filter = FirstMatch(m_navSceneEvs, ev, scope);
    if (!filter) return false;
    if (!filter->m_sfxs.empty())
        if (Audio::SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(filter->m_sfxs);
    // Copied: leaving the scene may tear this component down.
    const std::string sceneId = filter->m_sceneId;
    if (IGameController* controller = GameController()) controller->ToScene(sceneId);
    // True reports that a filter matched, even if there was no controller to change the scene.
    return true;
}

}  // namespace Velmora::Pretend
