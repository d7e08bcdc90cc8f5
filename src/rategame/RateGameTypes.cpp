/*
 * Registers the prompt's types for scene files and attaches checks of their authored values. The
 * manager's check covers its links, its counter and the show tween, while the button's check
 * covers its name and the press tween derived from it. Problems are reported against a field name,
 * and the manager's check carries on after each one, so a single run can list several.
 */
#include "rategame/RateGameTypes.h"

#include <string>

#include "platform/ContentChecks.h"
#include "platform/LinkOpener.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "rategame/RateGameButton.h"
#include "rategame/RateGameManager.h"
#include "rategame/RatePersister.h"
#include "tween/TweenIdCheck.h"

namespace RateGameSystem {

using Velmora::Platform::NameCheck;

namespace {
// An empty rating link switches the prompt off; any other must be one the link opener opens.
void RatingLink(NameCheck& check, const char* field, const std::string& url) {
    if (!url.empty() && !Velmora::Platform::LinkOpener::IsAllowed(url))
        check.Invalid(field, "the link opener refuses this link");
}
}  // namespace

void RegisterRateGameTypes(Velmora::Platform::TypeRegistry& r) {
    r.Register<RateGameManager>("RateGameManager");
    r.Register<RatePersister>("RatePersister");
    r.Register<RateGameButton>("RateGameButton");

    r.Checks().Add<RateGameManager>([](const RateGameManager& manager, NameCheck& check) {
        RatingLink(check, "m_rateGameUrlIOS", manager.m_rateGameUrlIOS);
        RatingLink(check, "m_rateGameUrlAndroid", manager.m_rateGameUrlAndroid);
        RatingLink(check, "m_rateGameUrlAmazon", manager.m_rateGameUrlAmazon);
        if (manager.m_showCounter < 0) check.Invalid("m_showCounter", "a count of good moments cannot be negative");
        // An unset view is passed over here; StartSystem logs that case.
        if (const Velmora::Platform::SceneObject* view = manager.m_viewObj.Get(); view && !Velmora::Tween::TweenIdCheck::HasTween(*view, "tw_show", true))
            check.Invalid("m_viewObj", Velmora::Tween::TweenIdCheck::Reason("tw_show", *view, true));
    });
    r.Checks().Add<RateGameButton>([](const RateGameButton& button, NameCheck& check) {
        // Without a name the id below would be just "onpress", so the check ends here instead of
        // looking for that tween.
        if (button.m_buttonName.empty()) {
            check.Invalid("m_buttonName", "a button of the rate prompt needs a name (\"ok\", \"no\" or one that closes)");
            return;
        }
        // Builds the id as OnButtonPress does, so "no" looks for "onpressno"; the two must change
        // together.
        Velmora::Tween::TweenIdCheck::OnObject(check, "m_buttonName",
                                               std::string(RateGameManager::kPressTweenPrefix) + button.m_buttonName,
                                               button.Object(), true);
    });
}

}  // namespace RateGameSystem
