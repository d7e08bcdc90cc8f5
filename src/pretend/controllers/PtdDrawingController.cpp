#include "pretend/controllers/PtdDrawingController.h"

#include <cmath>

#include "platform/LayoutRect.h"
#include "pretend/PtdCanvas.h"
#include "pretend/PtdDrawer.h"
#include "pretend/PtdObject.h"
#include "util/RectExt.h"

namespace Velmora::Pretend {

namespace {
// The box a rectangle covers on the screen, centred on its world position. The world is in
// screen pixels while a rectangle's size is in its own units, so the size is scaled with it:
// on a screen smaller or larger than the canvas's reference the pen paints where the paper
// is seen, not beside it.
Platform::Rect WorldBox(const Platform::LayoutRect& rt) {
    const Platform::Vector2 pos = rt.WorldPosition();
    const Platform::Vector2 size = rt.RectSize();
    const Platform::Vector3 scale = rt.LossyScale();
    return {pos.x, pos.y, size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}
}  // namespace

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
    const Platform::Rect drawBox = WorldBox(*drawArea);
    for (const auto& h : m_canvases) {
        PtdCanvas* canvas = h.Get();
        const Platform::LayoutRect* canvasArea = canvas ? canvas->m_canvasArea.Get() : nullptr;
        if (!canvasArea) continue;
        if (RectExt::Intersects(WorldBox(*canvasArea), drawBox))
            canvas->Draw(drawArea->WorldPosition(), drawer->m_color);
    }
}

}  // namespace Velmora::Pretend
