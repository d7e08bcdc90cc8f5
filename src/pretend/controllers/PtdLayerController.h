#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/LayoutRectRef.h"
#include "pretend/IComponentController.h"
#include "pretend/ILayerable.h"

namespace Velmora::Pretend {

// Keeps free layerable objects in the layer group, drawn in front of each other by their
// height on the screen (lower in front). Recomputed at start and after processed reports.
class PtdLayerController : public IComponentController {
public:
    explicit PtdLayerController(Platform::LayoutRectRef layerGroup);

    void BeginInteraction(PtdObject& obj) override;
    void ProcessInteraction(PtdObject& obj) override;
    // Appends layerables, once each, in registration order.
    void RetainComponent(IComponent& comp) override;
    // Remembers comp; its object is re-layered once it is no longer busy.
    void OnProcessedComponent(IComponent& comp) override;
    void UpdateController(float dt) override;
    // Moves every free layerable object into the layer group and sorts.
    void OnStartGame() override;
    void OnExitGame() override;

    // Orders m_layerables by Pivot (ascending, stable) and brings the free ones to the front,
    // highest pivot first, so the lowest ends up in front of all.
    void Sort();

    const std::vector<Platform::Handle<ILayerable>>& Layerables() const { return m_layerables; }

private:
    void MoveIntoLayerGroup(PtdObject& obj);

    Platform::LayoutRectRef m_layerGroup;
    std::vector<Platform::Handle<ILayerable>> m_layerables;
    Platform::Handle<IComponent> m_processedComponent;
    bool m_reportedNoGroup = false;
};

}  // namespace Velmora::Pretend
