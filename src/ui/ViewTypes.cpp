#include "ui/ViewTypes.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "tween/TweenIdCheck.h"
#include "ui/CScreen.h"
#include "ui/CScreenManager.h"
#include "ui/IView.h"
#include "ui/ScreenNavigator.h"
#include "ui/ViewComponent.h"

namespace Velmora::UI {

void RegisterViewTypes(Platform::TypeRegistry& r) {
    r.Register<CScreenManager>("CScreenManager");
    r.Register<CScreen>("CScreen");
    r.Register<ScreenNavigator>("ScreenNavigator");

    // A screen without the transition's tween switches at once, so an id is a miss only when
    // no listed screen has it (on the screen or below it).
    r.Checks().Add<CScreenManager>(
        [](const CScreenManager& manager, Platform::NameCheck& check) {
            auto onScreens = [&](std::string_view field, const std::string& id) {
                if (id.empty()) return;
                bool anyScreen = false;
                for (const auto& handle : manager.m_viewComponents) {
                    const ViewComponent* view = handle.Get();
                    if (!view || !dynamic_cast<const IView*>(view)) continue;
                    if (Tween::TweenIdCheck::HasTween(view->Object(), id, true)) return;
                    anyScreen = true;
                }
                if (anyScreen) check.Miss(field, "no tween \"" + id + "\" on any of its screens");
            };
            onScreens("m_onShowTweenId", manager.m_onShowTweenId);
            onScreens("m_onHideTweenId", manager.m_onHideTweenId);
        });
}

}  // namespace Velmora::UI
