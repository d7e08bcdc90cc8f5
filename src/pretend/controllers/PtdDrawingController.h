#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/IComponentController.h"

namespace Velmora::Pretend {

class PtdCanvas;
class PtdDrawer;

// Paints with the drawer being dragged onto every canvas its draw area overlaps.
class PtdDrawingController : public IComponentController {
public:
    PtdDrawingController();

    // The object's first drawer becomes the active one (or none).
    void BeginInteraction(PtdObject& obj) override;
    // Clears the active drawer.
    void ProcessInteraction(PtdObject& obj) override;
    // Keeps canvases, once each, in registration order.
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent& comp) override;
    void UpdateController(float dt) override;
    void OnStartGame() override;
    void OnExitGame() override;

    const std::vector<Platform::Handle<PtdCanvas>>& Canvases() const { return m_canvases; }
    PtdDrawer* Drawer() const { return m_drawer.Get(); }

private:
    std::vector<Platform::Handle<PtdCanvas>> m_canvases;
    Platform::Handle<PtdDrawer> m_drawer;
};

}  // namespace Velmora::Pretend
