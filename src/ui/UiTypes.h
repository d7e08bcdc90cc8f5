#pragma once

namespace Velmora::UI {

// Registers the gesture-driven UI behaviours for scene files under their names:
// UIScrollable, UIDraggable and UIMask.
void RegisterUiTypes();

}  // namespace Velmora::UI
