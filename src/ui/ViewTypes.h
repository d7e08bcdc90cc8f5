#pragma once

namespace Velmora::UI {

// Registers the view and screen behaviours for scene files under their names:
// CScreenManager, CScreen and ScreenNavigator.
void RegisterViewTypes();

}  // namespace Velmora::UI
