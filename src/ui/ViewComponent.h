#pragma once
#include "platform/Behaviour.h"
#include "ui/IViewComponent.h"

namespace Velmora::UI {

// Base of the behaviours a screen manager lists in m_viewComponents; scene files refer to
// them by this type.
class ViewComponent : public Platform::Behaviour, public IViewComponent {
public:
    ~ViewComponent() override;
    void Setup(Core::ISceneStarter& sceneStarter, IViewManager& viewManager) override = 0;
};

}  // namespace Velmora::UI
