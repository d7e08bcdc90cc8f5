/*
 * Owns the view manager of a scene and forwards switches, listeners and frame steps to it. Until
 * initialisation there is no manager: listeners are queued, switches return false and updates do
 * nothing.
 */
#include "ui/CScreenManager.h"

namespace Velmora::UI {

void CScreenManager::InitSceneController(Core::ISceneStarter& sceneStarter) {
    // Once: a second start would show the default screens again.
    if (m_viewManager) return;
    m_viewManager = std::make_unique<CViewManager>(m_transitionType, m_isStackable, m_onShowTweenId,
                                                   m_onHideTweenId);
    // A cell that now holds null means its listener is gone, so it is skipped. A listener without
    // a cell is passed on unchecked and must still be alive here.
    for (const EarlyListener& early : m_earlyListeners)
        if (!early.cell || *early.cell) m_viewManager->AddViewListener(*early.listener);
    m_earlyListeners.clear();
    // Comes after the listeners are added, since setup ends by showing the default views and they
    // would miss those notifications.
    m_viewManager->SetupViewComponents(sceneStarter, m_viewComponents);
}

void CScreenManager::StartSceneController(Core::ISceneStarter& /*sceneStarter*/) {}

void CScreenManager::UpdateSceneController(float dt) {
    if (m_viewManager) m_viewManager->UpdateViewManager(dt);
}

bool CScreenManager::ShowScreen(std::string_view screenId, bool flag) {
    return m_viewManager && m_viewManager->SwitchView(screenId, flag);
}

bool CScreenManager::ShowScreen(const ViewNavigatorData& navData) {
    return ShowScreen(navData.m_viewId, navData.m_flag);
}

void CScreenManager::AddScreenListener(IViewListener& listener) {
    if (m_viewManager) {
        m_viewManager->AddViewListener(listener);
        return;
    }
    std::shared_ptr<Platform::Tracked*> cell;
    if (auto* tracked = dynamic_cast<Platform::Tracked*>(&listener)) cell = tracked->Cell();
    m_earlyListeners.push_back({&listener, std::move(cell)});
}

}  // namespace Velmora::UI
