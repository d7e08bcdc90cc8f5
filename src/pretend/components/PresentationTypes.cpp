/*
 * Makes the presentation components known to the type registry and adds checks for the tween ids,
 * sound clips and scene ids they refer to. Two checks are tied not to a component but to a data
 * type and an event type, TweenableData and NavigatorSceneEv, so they are written once for that
 * type rather than for each component that holds it.
 */
#include "pretend/components/PresentationTypes.h"

#include "platform/ContentChecks.h"
#include "platform/NameCheck.h"
#include "platform/TypeRegistry.h"
#include "pretend/PtdTweenIdCheck.h"
#include "pretend/TweenableData.h"
#include "pretend/components/PtdAudio.h"
#include "pretend/components/PtdAudioVisual.h"
#include "pretend/components/PtdNavigatorScene.h"
#include "pretend/components/PtdShowCrossPromoPopUp.h"
#include "pretend/components/PtdRateGameCounter.h"
#include "pretend/components/PtdShowRateGame.h"
#include "pretend/components/PtdStopAllSfx.h"
#include "pretend/components/PtdTextable.h"
#include "pretend/components/PtdVisual.h"
#include "pretend/components/UrlButton.h"
#include "pretend/events/NavigatorSceneEv.h"

namespace Velmora::Pretend {

void RegisterPresentationTypes(Platform::TypeRegistry& r) {
    r.Register<PtdAudio>("PtdAudio");
    r.Register<PtdAudioVisual>("PtdAudioVisual");
    r.Register<PtdVisual>("PtdVisual");
    r.Register<PtdStopAllSfx>("PtdStopAllSfx");
    r.Register<PtdTextable>("PtdTextable");
    r.Register<PtdNavigatorScene>("PtdNavigatorScene");
    r.Register<PtdShowCrossPromoPopUp>("PtdShowCrossPromoPopUp");
    r.Register<UrlButton>("UrlButton");
    r.Register<PtdShowRateGame>("PtdShowRateGame");
    r.Register<PtdRateGameCounter>("PtdRateGameCounter");

    using Platform::ContentChecks;
    using Platform::NameCheck;
    // Visual and audio-visual filters play and stop tweens of the component's own object.
    r.Checks().Add<TweenableData>([](const TweenableData& data, NameCheck& check) {
        // The data arrives without the component it sits in, so the object whose tweens count is
        // found through check.Holder(); the component check below can pass itself.
        PtdTweenIdCheck::OnOwner(check, "m_tweenId", data.m_tweenId, check.Holder());
    });
    r.Checks().Add<PtdAudioVisual>([](const PtdAudioVisual& component, NameCheck& check) {
        PtdTweenIdCheck::OnOwner(check, "m_onStartTweenIds", component.m_onStartTweenIds, component);
    });
    r.Checks().Add<PtdStopAllSfx>([](const PtdStopAllSfx& component, NameCheck& check) {
        check.Clips("m_filteredSounds", component.m_filteredSounds);
    });
    // The scene id is checked on the filter itself and needs nothing from the component holding
    // it.
    r.Checks().Add<NavigatorSceneEv>(
        [](const NavigatorSceneEv& filter, NameCheck& check) { check.Scene("m_sceneId", filter.m_sceneId); });
}

}  // namespace Velmora::Pretend
