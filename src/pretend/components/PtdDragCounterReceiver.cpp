/*
 * Takes counts from a drag counter at the pace of a tween. IncCounter raises the count at once and
 * then refuses further counts until the tween's completion reaches OnCountTweenDone. Being full is
 * announced there, not when the last count is taken, so the event and the counter's callback come
 * after the last tween has run. A matching reset event empties the receiver and lets the counter
 * move again.
 */
#include "pretend/components/PtdDragCounterReceiver.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdDragCounter.h"

namespace Velmora::Pretend {

void PtdDragCounterReceiver::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_rect = &Object().Rect();
    m_counter = 0;
}

void PtdDragCounterReceiver::SetDragCounter(PtdDragCounter* dragCounter) { m_dragCounter.Reset(dragCounter); }

void PtdDragCounterReceiver::IncCounter(const std::string& tweenName, bool& isPlayCountSfx) {
    isPlayCountSfx = false;
    // With m_maxCounter at 0 the receiver is full from the start and takes no count.
    if (!IsActive() || m_counter == m_maxCounter || m_isPlaying) return;
    m_counter += 1;
    // Set before the tween is asked to play, because OnCountTweenDone clears it, and the path
    // without a tween calls that directly.
    m_isPlaying = true;
    isPlayCountSfx = true;
    PtdObject* owner = Owner();
    if (owner && owner->Tweener().PlayExistingTween({std::string_view(tweenName)}, [this] { OnCountTweenDone(); }))
        return;
    // Without a tween to pace it the count would never finish; it finishes at once instead.
    if (owner && !m_reportedNoTween && !owner->Tweener().GetExistingTween(tweenName)) {
        m_reportedNoTween = true;
        Platform::Log::Error(Object().LogPrefix() + "PtdDragCounterReceiver has no tween \"" + tweenName +
                             "\" to play per count");
    }
    OnCountTweenDone();
}

void PtdDragCounterReceiver::OnCountTweenDone() {
    m_isPlaying = false;
    // With m_maxCounter at 3, the first two completions stop here and the third goes on to
    // announce. A reset during the third tween sets the count to 0, so that completion stops here
    // too.
    if (m_counter != m_maxCounter) return;
    BroadcastEvent(m_evExceedCounter);
    if (PtdDragCounter* counter = m_dragCounter.Get()) counter->OnCounterDone();
}

bool PtdDragCounterReceiver::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const BaseReceiverEv& filter : m_evResetCount) {
        if (!filter.Matches(ev, scope, false)) continue;
        // A count tween still playing runs on; it finds the receiver no longer full.
        m_counter = 0;
        if (PtdDragCounter* counter = m_dragCounter.Get()) counter->OnCounterReset();
        return true;
    }
    return false;
}

}  // namespace Velmora::Pretend
