#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// A filter that switches a component on (m_flag true) or off.
class ActivatorEv : public BaseReceiverEv {
public:
    bool m_flag = false;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_flag", m_flag);
    }
};

}  // namespace Velmora::Pretend
