#include "ui/ViewTypes.h"

#include "platform/TypeRegistry.h"
#include "ui/CScreen.h"
#include "ui/CScreenManager.h"
#include "ui/ScreenNavigator.h"

namespace Velmora::UI {

void RegisterViewTypes() {
    Platform::TypeRegistry& r = Platform::TypeRegistry::Instance();
    r.Register<CScreenManager>("CScreenManager");
    r.Register<CScreen>("CScreen");
    r.Register<ScreenNavigator>("ScreenNavigator");
}

}  // namespace Velmora::UI
