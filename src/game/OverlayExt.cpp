#include "game/OverlayExt.h"

#include "platform/CanvasScaler.h"
#include "platform/SceneObject.h"

namespace Oakhaven::Treatworks {

void OverlayExt::RaiseToTop(Velmora::Platform::SceneObject& panel) {
    if (panel.Parent() && !panel.SetParent(nullptr, false)) return;
    panel.MarkSurviveSceneLoad();
    panel.SetAsLastSibling();
    // Its scaler may have laid out the root it was under before it became a root itself.
    if (auto* scaler = panel.GetBehaviour<Velmora::Platform::CanvasScaler>()) scaler->Refresh();
}

}  // namespace Oakhaven::Treatworks
