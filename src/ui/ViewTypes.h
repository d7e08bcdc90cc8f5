#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::UI {

// Registers the view and screen behaviours for scene files under their names:
// CScreenManager, CScreen and ScreenNavigator.
void RegisterViewTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::UI
