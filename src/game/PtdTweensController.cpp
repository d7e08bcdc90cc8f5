/*
 * Turns a matching stop event into an interruption of the owner's tweens, followed by the reset
 * tween and a broadcast of the event held by the matched filter. OnReceiveEvent stops the owner's
 * tweener and starts the reset on it; the end of that tween, or OnReceiveEvent itself when nothing
 * played, leads to EndReset. The request travels between them in m_isReseting and m_afterResetEv.
 */
#include "game/PtdTweensController.h"

#include <span>

#include "platform/Log.h"
#include "platform/Quoted.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/components/SfxManagerLookup.h"

namespace Oakhaven::Nurseryplay {

using Velmora::Platform::Log;
using Velmora::Pretend::BaseSenderEv;
using Velmora::Pretend::EventScope;
using Velmora::Pretend::PtdObject;

void PtdTweensController::InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                                        Velmora::Pretend::IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager.Reset(Velmora::Pretend::FindSfxManager(sceneStarter));
    m_tweener = Velmora::Tween::CTweenChainer();
    m_tweener.Add(Object(), true);
    m_isReseting = false;
    m_afterResetEv.reset();
    PtdObject* owner = Owner();
    if (!m_tweenReset.empty() && owner && !owner->Tweener().GetExistingTween(m_tweenReset))
        Log::Warning(Object().LogPrefix("PtdTweensController") + "no tween " +
                     Velmora::Platform::Quoted(m_tweenReset) +
                     " on its object for m_tweenReset; a stop request only stops the tweens");
    // Played on the controller's own chainer without a callback, so this first reset broadcasts
    // nothing and leaves m_isReseting false.
    if (!m_tweenReset.empty()) m_tweener.PlayExistingTween({std::string_view(m_tweenReset)});
}

void PtdTweensController::UpdateComponent(float dt) {
    m_tweener.Update(dt);
}

bool PtdTweensController::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    PtdObject* owner = Owner();
    if (!owner) return false;
    if (!m_tweensPriority.empty() &&
        owner->Tweener().IsTweensPlaying(std::span<const std::string>(m_tweensPriority)))
        return false;
    const TweensStopEvent* filter = Velmora::Pretend::FirstMatch(m_tweensStopEvs, ev, scope);
    if (!filter) return false;
    // A later request replaces the one waiting for the reset to end.
    m_afterResetEv = filter->m_onStoppedEv;
    // The running reset is not restarted; when it ends, only the latest request is announced.
    if (m_isReseting) return true;
    if (m_StopSounds) StopSounds();
    // Set before the play call: if EndReset ran inside that call, setting the flag afterwards
    // would leave it stuck on true.
    m_isReseting = true;
    owner->Tweener().Stop();
    Velmora::Platform::Handle<PtdTweensController> self(this);
    const bool playing =
        !m_tweenReset.empty() && owner->Tweener().PlayExistingTween({std::string_view(m_tweenReset)}, [self] {
            if (PtdTweensController* controller = self.Get()) controller->EndReset();
        });
    // Nothing to wait for: a missing reset tween must not leave the controller stuck.
    if (!playing) EndReset();
    return true;
}

void PtdTweensController::EndReset() {
    m_isReseting = false;
    if (!m_afterResetEv) return;
    // Copied and cleared before the broadcast, so a stop request raised by a listener can store
    // its own event without it being wiped here.
    const OnStoppedSenderEv stopped = *m_afterResetEv;
    m_afterResetEv.reset();
    BroadcastEvent(stopped);
}

void PtdTweensController::StopSounds() {
    Velmora::Audio::SfxManager* sfx = m_sfxManager.Get();
    if (!sfx) return;
    for (const std::string& name : m_soundsToStop) sfx->StopAudioByName(name, false, 1);
}

}  // namespace Oakhaven::Nurseryplay
