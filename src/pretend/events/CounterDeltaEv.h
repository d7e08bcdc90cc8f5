#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Changes a counter by m_delta, from zero when m_resetFirst.
class CounterDeltaEv : public BaseReceiverEv {
public:
    bool m_resetFirst = false;
    int m_delta = 0;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_resetFirst", m_resetFirst);
        v("m_delta", m_delta);
    }
};

}  // namespace Velmora::Pretend
