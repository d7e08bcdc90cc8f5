/*
 * Lets events start and stop tweens that belong to the owning object. The first matching filter is
 * handed to PlayTween, which handles stops while it walks the list and gathers the starts for one
 * shared call. Two stops and two idle tweens thus give two done events at once and a third when
 * the pair has ended.
 */
#include "pretend/components/PtdVisual.h"

#include <span>
#include <string>
#include <vector>

#include "pretend/PtdObject.h"
#include "tween/CTweenChainer.h"

namespace Velmora::Pretend {

bool PtdVisual::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const VisualEv* filter = FirstMatch(m_visualEvs, ev, scope);
    if (!filter) return false;
    PlayTween(*filter);
    return true;
}

void PtdVisual::PlayTween(const VisualEv& ev) {
    PtdObject* owner = Owner();
    if (!owner) return;
    const TweenSenderEv onDone = ev.m_onDoneTweenEv;
    // Local: a done event sent below may reach this component again before we play.
    std::vector<std::string> toPlay;
    for (const TweenableData& data : ev.m_data) {
        if (data.m_tweenId.empty()) continue;
        // Whether the tween was playing is not asked, so the done event goes out either way.
        if (data.m_shouldStop) {
            owner->Tweener().StopTween(data.m_tweenId);
            BroadcastEvent(onDone);
        } else if (!owner->Tweener().IsTweenPlaying(data.m_tweenId)) {
            toPlay.push_back(data.m_tweenId);
        }
    }
    // With nothing gathered, no completion event follows.
    if (!toPlay.empty()) {
        // The callback can run after this component is gone; the handle then yields null and
        // nothing is sent.
        Platform::Handle<PtdVisual> self(this);
        owner->Tweener().PlayExistingTween(std::span<const std::string>(toPlay), [self, onDone] {
            if (PtdVisual* component = self.Get()) component->BroadcastEvent(onDone);
        });
    }
}

}  // namespace Velmora::Pretend
