#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ISceneController.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "tween/TweenerType.h"
#include "ui/CViewManager.h"
#include "ui/IViewListener.h"
#include "ui/ViewComponent.h"
#include "ui/ViewNavigatorData.h"

namespace Velmora::UI {

// The scene controller of a scene made of screens: builds the view manager from its settings
// when the scene initialises, sets up the listed screens and navigators in order, and steps
// the transitions every frame.
class CScreenManager : public Platform::Behaviour, public Core::ISceneController {
public:
    Tween::TweenerType m_transitionType = Tween::TweenerType::Simultaneous;
    std::vector<Platform::Handle<ViewComponent>> m_viewComponents;
    bool m_isStackable = false;
    std::string m_onShowTweenId = "onshowscreen";
    std::string m_onHideTweenId = "onhidescreen";

    template <class V>
    void Fields(V& v) {
        v("m_transitionType", m_transitionType);
        v("m_viewComponents", m_viewComponents);
        v("m_isStackable", m_isStackable);
        v("m_onShowTweenId", m_onShowTweenId);
        v("m_onHideTweenId", m_onHideTweenId);
    }

    void InitSceneController(Core::ISceneStarter& sceneStarter) override;
    void StartSceneController(Core::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    // Entry points for authored controls; false when no switch started (the data's sound is
    // not played here).
    bool ShowScreen(std::string_view screenId, bool flag);
    bool ShowScreen(const ViewNavigatorData& navData);
    // Also before the scene initialises (another controller's InitSceneController may come
    // first): such a listener is handed to the manager when it is made.
    void AddScreenListener(IViewListener& listener);

    // None before the scene initialises.
    CViewManager* ViewManager() const { return m_viewManager.get(); }

private:
    struct EarlyListener {
        IViewListener* listener;
        std::shared_ptr<Platform::Tracked*> cell;  // none for a listener that is not tracked
    };

    std::unique_ptr<CViewManager> m_viewManager;
    std::vector<EarlyListener> m_earlyListeners;
};

}  // namespace Velmora::UI
