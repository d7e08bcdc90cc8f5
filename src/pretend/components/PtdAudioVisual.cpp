/*
 * Runs the owner's tweens together with sounds and carries the last one started by an event over
 * to the next load. PlayAudioVisual writes the tween id into the owner's object data under
 * LastTweenKey, and OnLoaded reads it back under the same key. InitComponent starts
 * m_onStartTweenIds without writing that key, so these opening tweens do not replace the
 * remembered one.
 */
#include "pretend/components/PtdAudioVisual.h"

#include <span>

#include "pretend/PtdObject.h"
#include "pretend/components/SfxManagerLookup.h"
#include "pretend/persistence/SaveKeys.h"
#include "tween/CTweenChainer.h"
#include "tween/ITween.h"

namespace Velmora::Pretend {

void PtdAudioVisual::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager.Reset(FindSfxManager(sceneStarter));
    if (!m_onStartTweenIds.empty() && Owner())
        Owner()->Tweener().PlayExistingTween(std::span<const std::string>(m_onStartTweenIds));
}

bool PtdAudioVisual::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const AudioVisualEv* filter = FirstMatch(m_audioVisualEvs, ev, scope);
    if (!filter) return false;
    PlayAudioVisual(*filter);
    return true;
}

void PtdAudioVisual::PlayAudioVisual(const AudioVisualEv& ev) {
    PtdObject* owner = Owner();
    if (!owner) return;
    // Copied: the done event may be sent after this filter's array has changed.
    const TweenSenderEv onDone = ev.m_onDoneTweenEv;
    const TweenableData& tween = ev.m_tween;
    if (!tween.m_tweenId.empty()) {
        if (tween.m_shouldStop) {
            owner->Tweener().StopTween(tween.m_tweenId);
            // Stopping sends the done event at once, while the other branch leaves it to the
            // tweener's callback.
            BroadcastEvent(onDone);
        } else {
            owner->ObjectData().InsertPair(KVData(LastTweenKey(), tween.m_tweenId));
            // The callback holds a handle instead of this, so it sends nothing if the component is
            // gone by then.
            Platform::Handle<PtdAudioVisual> self(this);
            owner->Tweener().PlayExistingTween({std::string_view(tween.m_tweenId)}, [self, onDone] {
                if (PtdAudioVisual* component = self.Get()) component->BroadcastEvent(onDone);
            });
        }
    }
    // Reached with an empty tween id too, so a filter may carry sounds alone.
    if (Audio::SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(ev.m_sfxs);
}

void PtdAudioVisual::OnLoaded() {
    PtdComponentActive::OnLoaded();
    PtdObject* owner = Owner();
    std::string tweenId;
    if (!owner || !owner->ObjectData().TryGetString(LastTweenKey(), tweenId) || tweenId.empty()) return;
    // Only that tween jumps to its end: fast-forwarding the whole tweener would also cut short
    // the tweens already started for the scene's opening (and end endless ones for good).
    for (Tween::ITween* t : owner->Tweener().GetExistingTweens(tweenId)) {
        t->Play();
        t->FastForward();
    }
}

// The component id keeps apart the records of several such components on one owner.
std::string PtdAudioVisual::LastTweenKey() const { return SaveKeys::LastPlayedTween + ComponentId(); }

}  // namespace Velmora::Pretend
