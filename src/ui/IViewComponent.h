#pragma once

namespace Velmora::Core {
class ISceneStarter;
}

namespace Velmora::UI {

class IViewManager;

// A screen or a navigator, set up by its screen manager when the scene starts.
class IViewComponent {
public:
    virtual ~IViewComponent() = default;
    virtual void Setup(Core::ISceneStarter& sceneStarter, IViewManager& viewManager) = 0;
};

}  // namespace Velmora::UI
