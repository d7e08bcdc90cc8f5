#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// One step of a select record: moves its selection index by m_delta.
class SelectableEv : public BaseReceiverEv {
public:
    int m_delta = 0;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_delta", m_delta);
    }
};

}  // namespace Velmora::Pretend
