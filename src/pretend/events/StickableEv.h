#pragma once
#include "platform/Vector2.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/StickableSenderEv.h"

namespace Velmora::Pretend {

// Sticks a colliding object into the other object's area.
class StickableEv : public BaseReceiverEv {
public:
    bool m_centerToParent = false;
    Platform::Vector2 m_offset{0, 0};
    // Seconds the move into the area takes.
    float m_duration = 0.0f;
    StickableSenderEv m_onStickedEv;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_centerToParent", m_centerToParent);
        v("m_offset", m_offset);
        v("m_duration", m_duration);
        v("m_onStickedEv", m_onStickedEv);
    }
};

}  // namespace Velmora::Pretend
