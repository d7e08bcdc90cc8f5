#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Sets the value at which a counter reports that it exceeded its maximum.
class CounterMaxEv : public BaseReceiverEv {
public:
    int m_max = 0;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_max", m_max);
    }
};

}  // namespace Velmora::Pretend
