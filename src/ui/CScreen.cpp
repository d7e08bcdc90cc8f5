/*
 * Connects a screen to its view manager and maps its visibility onto the active flag of its scene
 * object.
 */
#include "ui/CScreen.h"

#include "platform/SceneObject.h"
#include "tween/ITween.h"

namespace Velmora::UI {

void CScreen::Setup(Core::ISceneStarter& /*sceneStarter*/, IViewManager& viewManager) {
    m_viewManager.Reset(&viewManager);
    std::vector<Tween::ITween*> found;
    Object().GetBehavioursInChildren<Tween::ITween>(found, true);
    m_tweens.clear();
    m_tweens.reserve(found.size());
    for (Tween::ITween* tween : found) m_tweens.emplace_back(tween);
    // Registration comes last because the manager reads Tweens() during AddView to set them up for
    // playing.
    viewManager.AddView(*this, m_data.m_isDefault);
}

bool CScreen::Visible() const {
    return Object().ActiveSelf();
}

void CScreen::SetVisible(bool visible) {
    Object().SetActive(visible);
}

}  // namespace Velmora::UI
