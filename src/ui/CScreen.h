#pragma once
#include <vector>

#include "platform/Handle.h"
#include "tween/TweenRef.h"
#include "ui/IView.h"
#include "ui/IViewManager.h"
#include "ui/ViewComponent.h"
#include "ui/ViewData.h"

namespace Velmora::UI {

// A full-screen panel switched by its scene's screen manager. Its transitions are the tween
// behaviours on its scene object and below it; it is visible while its object is active.
class CScreen : public ViewComponent, public IView {
public:
    Velmora::UI::ViewData m_data;

    template <class V>
    void Fields(V& v) {
        v("m_data", m_data);
    }

    // Gathers the tweens (inactive objects included) and registers with the manager.
    void Setup(Core::ISceneStarter& sceneStarter, IViewManager& viewManager) override;

    const Velmora::UI::ViewData& ViewData() const override { return m_data; }
    const std::vector<Tween::TweenRef>& Tweens() const override { return m_tweens; }
    bool Visible() const override;
    void SetVisible(bool visible) override;

    // None before setup and once the manager is gone.
    IViewManager* ViewManager() const { return m_viewManager.Get(); }

private:
    Platform::Handle<IViewManager> m_viewManager;
    std::vector<Tween::TweenRef> m_tweens;
};

}  // namespace Velmora::UI
