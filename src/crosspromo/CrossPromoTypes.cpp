/*
 * Makes the cross-promotion types known to the type registry and adds content checks for two of
 * them. The names given as text are the keys the types are registered under, so they must stay in
 * step with the scene files that use them. The checks report problems through NameCheck and change
 * nothing in the objects.
 */
#include "crosspromo/CrossPromoTypes.h"

#include "crosspromo/BannerIcon.h"
#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoPopup.h"
#include "crosspromo/PopupIcon.h"
#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "tween/TweenIdCheck.h"

namespace CrossPromo {

void RegisterCrossPromoTypes(Velmora::Platform::TypeRegistry& r) {
    r.Register<CrossPromoManager>("CrossPromoManager");
    r.Register<CrossPromoPersister>("CrossPromoPersister");
    r.Register<CrossPromoBanner>("CrossPromoBanner");
    r.Register<CrossPromoPopup>("CrossPromoPopup");
    r.Register<BannerIcon>("BannerIcon");
    r.Register<PopupIcon>("PopupIcon");

    using Velmora::Platform::NameCheck;
    // A slot shakes with the tweens authored on its place-holder and below it.
    r.Checks().Add<BannerIcon>([](const BannerIcon& icon, NameCheck& check) {
        const Velmora::Platform::SceneObject* holder = icon.m_placeHolder.object.Get();
        // The tween checks below dereference the holder, so a missing one is reported and ends the
        // check.
        if (!holder) {
            check.Miss("m_placeHolder", "a banner icon needs the place-holder that carries its shake tweens");
            return;
        }
        Velmora::Tween::TweenIdCheck::OnObject(check, "m_placeHolder", "tw_shake1", *holder, true);
        Velmora::Tween::TweenIdCheck::OnObject(check, "m_placeHolder", "tw_shake2", *holder, true);
    });
    // Only an empty slot list is reported here; each slot's place-holder is covered by the
    // BannerIcon check.
    r.Checks().Add<CrossPromoBanner>([](const CrossPromoBanner& banner, NameCheck& check) {
        if (banner.m_icons.empty()) check.Invalid("m_icons", "a banner needs at least one icon slot");
    });
}

}  // namespace CrossPromo
