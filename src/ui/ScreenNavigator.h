#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/Vector2.h"
#include "ui/CGestureHandler.h"
#include "ui/IViewListener.h"
#include "ui/IViewManager.h"
#include "ui/ViewComponent.h"
#include "ui/ViewNavigatorData.h"

namespace Velmora::Audio {
class SfxManager;
}

namespace Velmora::UI {

// A tappable control that shows or hides one screen, with a sound when the switch starts.
// Its listener objects are shown while that screen is appearing or shown.
class ScreenNavigator : public ViewComponent, public IViewListener {
public:
    ViewNavigatorData m_data;
    std::vector<Platform::Handle<Platform::SceneObject>> m_listeners;

    template <class V>
    void Fields(V& v) {
        v("m_data", m_data);
        v("m_listeners", m_listeners);
    }

    // Takes the sound-effect manager from the engine's audio system (silent without one),
    // makes its own object tappable and listens to the manager when it has listener objects.
    void Setup(Core::ISceneStarter& sceneStarter, IViewManager& viewManager) override;
    void OnTap(Platform::Vector2 pos);
    void OnChangeVisibility(std::string_view viewId, ViewState state) override;

    void Update(float dt) override;

    // None before setup.
    CGestureHandler* TapHandler() const { return m_tapHandler.get(); }
    // None before setup and once the manager is gone.
    IViewManager* ViewManager() const { return m_viewManager.Get(); }
    // None when the run has no audio system.
    Audio::SfxManager* SfxManager() const { return m_sfxManager.Get(); }

private:
    Platform::Handle<IViewManager> m_viewManager;
    std::unique_ptr<CGestureHandler> m_tapHandler;
    Platform::Handle<Audio::SfxManager> m_sfxManager;
};

}  // namespace Velmora::UI
