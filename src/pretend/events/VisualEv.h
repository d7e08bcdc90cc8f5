#pragma once
#include <vector>

#include "pretend/TweenableData.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/TweenSenderEv.h"

namespace Velmora::Pretend {

// Plays or stops some of the owner's tweens.
class VisualEv : public BaseReceiverEv {
public:
    std::vector<TweenableData> m_data;
    TweenSenderEv m_onDoneTweenEv;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_data", m_data);
        v("m_onDoneTweenEv", m_onDoneTweenEv);
    }
};

}  // namespace Velmora::Pretend
