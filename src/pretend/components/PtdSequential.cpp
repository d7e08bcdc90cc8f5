/*
 * Walks through a list of objects, showing one and retiring the one before it. InitComponent hides
 * the steps and plays the first; after that, matching events move m_curSeqIdx by one through
 * SetNextStep or SetPrevStep, and both end in PlaySequence. PlaySequence moves the current step
 * into m_prev and starts the tweens, and UpdateComponent hides m_prev once its tweener is idle.
 */
#include "pretend/components/PtdSequential.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"

namespace Velmora::Pretend {

void PtdSequential::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // Both handles are emptied before PlaySequence runs, so the first step enters without another
    // one being sent off.
    m_cur.Reset();
    m_prev.Reset();
    m_curSeqIdx = 0;
    for (std::size_t i = 0; i < m_sequences.size(); ++i) {
        if (PtdObject* step = m_sequences[i].Get())
            step->Object().SetActive(false);
        else
            Platform::Log::Warning(Object().LogPrefix("PtdSequential") + "step " + std::to_string(i) +
                                   " of m_sequences names no object; it shows nothing");
    }
    if (m_sequences.empty()) {
        // Nothing to show, and a last event at once would come before the scene has started.
        Platform::Log::Warning(Object().LogPrefix("PtdSequential") +
                               "has no steps (m_sequences); it does nothing");
        return;
    }
    PlaySequence();
}

void PtdSequential::PlayTween(PtdObject& step, const std::string& tweenId) {
    if (tweenId.empty()) return;
    step.Tweener().PlayExistingTween({std::string_view(tweenId)});
}

// On entry m_cur still holds the old step, so it is retired before being replaced. With three
// steps at index 2, a next event makes the index 3: step 2 plays its done tween, stays in m_cur,
// and the last event goes out if enabled. Stepping back then makes step 2 both m_prev and m_cur.
void PtdSequential::PlaySequence() {
    if (PtdObject* cur = m_cur.Get()) {
        m_prev.Reset(cur);
        PlayTween(*cur, m_doneTweenId);
    }
    if (m_curSeqIdx < static_cast<int>(m_sequences.size())) {
        m_cur = m_sequences[static_cast<std::size_t>(m_curSeqIdx)];
        if (PtdObject* cur = m_cur.Get()) {
            cur->Object().SetActive(true);
            PlayTween(*cur, m_startTweenId);
        }
    } else if (m_hasLastEv) {
        BroadcastEvent(m_onLastEv);
    }
}

bool PtdSequential::PlaysBoth(PtdObject* step) const {
    if (!step) return false;
    const Tween::CTweenChainer& tweener = step->Tweener();
    return tweener.IsTweenPlaying(m_startTweenId) && tweener.IsTweenPlaying(m_doneTweenId);
}

// One running tween does not block stepping; only an object playing both does, for instance a step
// sent off before its start tween has ended.
bool PtdSequential::IsPlaying() const {
    return PlaysBoth(m_cur.Get()) || PlaysBoth(m_prev.Get());
}

void PtdSequential::SetNextStep() {
    // The index may reach the number of steps but not pass it, so repeated next events there do
    // not send the last event again.
    if (IsPlaying() || m_curSeqIdx >= static_cast<int>(m_sequences.size())) return;
    ++m_curSeqIdx;
    PlaySequence();
}

void PtdSequential::SetPrevStep() {
    if (IsPlaying() || m_curSeqIdx <= 0) return;
    --m_curSeqIdx;
    PlaySequence();
}

bool PtdSequential::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    // Next filters are tried first, so an event that fits both lists steps forward. True means a
    // filter matched, even if the step itself was refused.
    if (FirstMatch(m_nextEvs, ev, scope)) {
        SetNextStep();
        return true;
    }
    if (FirstMatch(m_prevEvs, ev, scope)) {
        SetPrevStep();
        return true;
    }
    return false;
}

void PtdSequential::UpdateComponent(float) {
    PtdObject* prev = m_prev.Get();
    if (!prev || prev->Tweener().IsPlaying()) return;
    // The step that left may be on screen again as the current one (past the last step, or
    // back to it): it stays.
    if (prev != m_cur.Get()) prev->Object().SetActive(false);
    m_prev.Reset();
}

}  // namespace Velmora::Pretend
