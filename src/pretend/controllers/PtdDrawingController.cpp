#include "pretend/controllers/PtdDrawingController.h"

#include "pretend/PtdCanvas.h"
#include "pretend/PtdDrawer.h"
#include "pretend/PtdObject.h"
#include "util/LayoutRectExt.h"
#include "util/RectExt.h"

namespace Velmora::Pretend {

PtdDrawingController::PtdDrawingController() = default;

void PtdDrawingController::OnProcessedComponent(IComponent&) {}
void PtdDrawingController::OnStartGame() {}
void PtdDrawingController::OnExitGame() {}

void PtdDrawingController::RetainComponent(IComponent& comp) {
    auto* canvas = dynamic_cast<PtdCanvas*>(&comp);
    if (!canvas) return;
    for (const auto& h : m_canvases)
        if (h.Get() == canvas) return;
    m_canvases.emplace_back(canvas);
}

void PtdDrawingController::BeginInteraction(PtdObject& obj) {
    m_drawer.Reset(obj.ComponentSystem().GetComponent<PtdDrawer>());
}

void PtdDrawingController::ProcessInteraction(PtdObject&) {
    m_drawer.Reset();
}

void PtdDrawingController::UpdateController(float) {
    const PtdDrawer* drawer = m_drawer.Get();
    const Platform::LayoutRect* drawArea = drawer ? drawer->m_drawArea.Get() : nullptr;
    if (!drawArea) return;
    const Platform::Rect drawBox = LayoutRectExt::RectWorldPos(*drawArea);
    for (const auto& h : m_canvases) {
        PtdCanvas* canvas = h.Get();
        const Platform::LayoutRect* canvasArea = canvas ? canvas->m_canvasArea.Get() : nullptr;
        if (!canvasArea) continue;
        if (RectExt::Intersects(LayoutRectExt::RectWorldPos(*canvasArea), drawBox))
            canvas->Draw(drawArea->WorldPosition(), drawer->m_color);
    }
}

}  // namespace Velmora::Pretend
