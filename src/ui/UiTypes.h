#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::UI {

// Registers the gesture-driven UI behaviours for scene files under their names:
// UIScrollable, UIDraggable and UIMask.
void RegisterUiTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::UI
