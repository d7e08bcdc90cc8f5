#pragma once
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/OnStoppedSenderEv.h"

namespace Velmora::Pretend {

// Stops the owner's tweens and plays its reset tween.
// PtdTweensController aliases it as PtdTweensController::TweensStopEvent.
class TweensStopEvent : public BaseReceiverEv {
public:
    OnStoppedSenderEv m_onStoppedEv;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_onStoppedEv", m_onStoppedEv);
    }
};

}  // namespace Velmora::Pretend
