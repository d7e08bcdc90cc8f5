/*
 * Tells the type registry which classes scene files can name, and adds checks for fields that
 * refer to other content by name. The game's own types are registered here directly, and the other
 * modules add theirs through their own functions, all into the same registry. The checks added
 * here cover tween ids, scene ids and clip names.
 */
#include "game/GameTypes.h"

#include "crosspromo/CrossPromoTypes.h"
#include "game/Bubble.h"
#include "game/BubbleController.h"
#include "game/BubbleMenu.h"
#include "game/ClearRecord.h"
#include "game/GlacetteTypes.h"
#include "game/MenuStartSfx.h"
#include "game/NurseryplayTypes.h"
#include "game/OTWAdCounter.h"
#include "game/OTWBannerToggle.h"
#include "game/OTWButton.h"
#include "game/OTWFreshEachRun.h"
#include "game/OTWMenu.h"
#include "game/OTWSystem.h"
#include "game/ScoopTypes.h"
#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "privacy/PrivacyTypes.h"
#include "rategame/RateGameTypes.h"
#include "tween/TweenIdCheck.h"

namespace Oakhaven::Treatworks {

void RegisterGameTypes(Velmora::Platform::TypeRegistry& r) {
    // The string is the name the type is registered under, separate from the C++ class name;
    // changing it breaks content that uses the old one.
    r.Register<OTWSystem>("OTWSystem");
    r.Register<OTWFreshEachRun>("OTWFreshEachRun");
    r.Register<OTWAdCounter>("OTWAdCounter");
    r.Register<OTWBannerToggle>("OTWBannerToggle");
    r.Register<OTWMenu>("OTWMenu");
    r.Register<OTWButton>("OTWButton");
    r.Register<Coralbake::Bubble>("Bubble");
    r.Register<Coralbake::BubbleController>("BubbleController");
    r.Register<Coralbake::BubbleMenu>("BubbleMenu");
    r.Register<Coralbake::ClearRecord>("ClearRecord");
    Nurseryplay::RegisterNurseryplayTypes(r);
    Glacette::RegisterGlacetteTypes(r);
    RegisterScoopTypes(r);
    CrossPromo::RegisterCrossPromoTypes(r);
    RateGameSystem::RegisterRateGameTypes(r);
    PrivacyPolicy::RegisterPrivacyTypes(r);

    using Velmora::Platform::ContentChecks;
    using Velmora::Platform::NameCheck;
    // A button plays its press and release tweens on its own object only.
    r.Checks().Add<OTWButton>([](const OTWButton& button, NameCheck& check) {
        // Both ids are looked up on the button's own object because its tweener is given that
        // object alone, so a tween placed elsewhere would not be found.
        Velmora::Tween::TweenIdCheck::OnObject(check, "m_pressTweenId", button.m_pressTweenId,
                                               button.Object(), false);
        Velmora::Tween::TweenIdCheck::OnObject(check, "m_releaseTweenId", button.m_releaseTweenId,
                                               button.Object(), false);
    });
    r.Checks().Add<OTWFreshEachRun>([](const OTWFreshEachRun& fresh, NameCheck& check) {
        // Each id is checked separately under the same field name; an empty list checks nothing.
        for (const std::string& id : fresh.m_sceneIds) check.Scene("m_sceneIds", id);
    });
    r.Checks().Add<OTWMenu>([](const OTWMenu& menu, NameCheck& check) {
        check.Scene("m_defaultPlayScene", menu.m_defaultPlayScene);
    });
    // MenuStartSfx is a plain value with no Register call above, yet it can have a check of its
    // own. Only the clip name is checked, not the delay.
    r.Checks().Add<MenuStartSfx>(
        [](const MenuStartSfx& sfx, NameCheck& check) { check.Clip("m_sfxName", sfx.m_sfxName); });
}

}  // namespace Oakhaven::Treatworks
