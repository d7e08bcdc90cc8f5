#pragma once
#include <string>

#include "platform/Handle.h"
#include "pretend/components/PtdDraggable.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

// A draggable that counts how often it is rubbed over one target while dragged: one count
// per run of the target's tween, up to m_maxCount.
class PtdDragStay : public PtdDraggable {
public:
    Platform::Handle<PtdObject> m_target;
    // Played on the target per count; paces the counting.
    std::string m_onCollidingTweenId;
    int m_maxCount = 0;
    bool m_hasExceedMaxEv = false;
    BaseSenderEv m_onExceedMaxEv;
    bool m_hasCounterEv = false;
    BaseSenderEv m_onIncrementedEv;
    bool m_hasCounterWithNumberEv = false;
    BaseSenderEv m_onIncrementedWithNumberEv;
    // Matched whatever its flag says; the flag only shows it in the editor.
    bool m_hasResetCounterEv = false;
    BaseReceiverEv m_onResetCounterEv;

    template <class V>
    void Fields(V& v) {
        PtdDraggable::Fields(v);
        v("m_target", m_target);
        v("m_onCollidingTweenId", m_onCollidingTweenId);
        v("m_maxCount", m_maxCount);
        v("m_hasExceedMaxEv", m_hasExceedMaxEv);
        v("m_onExceedMaxEv", m_onExceedMaxEv);
        v("m_hasCounterEv", m_hasCounterEv);
        v("m_onIncrementedEv", m_onIncrementedEv);
        v("m_hasCounterWithNumberEv", m_hasCounterWithNumberEv);
        v("m_onIncrementedWithNumberEv", m_onIncrementedWithNumberEv);
        v("m_hasResetCounterEv", m_hasResetCounterEv);
        v("m_onResetCounterEv", m_onResetCounterEv);
    }

    void OnSwiping(const UI::SwipeEventData& ev) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    int Counter() const { return m_counter; }

private:
    int m_counter = 0;
    BaseSenderEv m_numberEv;  // reused: the numbered event is built without allocating
};

}  // namespace Velmora::Pretend
