#pragma once
#include "platform/Handle.h"
#include "platform/RectMask.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Enables (m_flag true) or disables a clipping mask.
// OTWMaskEnable aliases it as OTWMaskEnable::MaskEnableEvent.
class MaskEnableEvent : public BaseReceiverEv {
public:
    Platform::Handle<Platform::RectMask> m_mask;
    bool m_flag = false;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_mask", m_mask);
        v("m_flag", m_flag);
    }
};

}  // namespace Velmora::Pretend
