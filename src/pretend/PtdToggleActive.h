#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Flips its scene object's active state on each matching event.
class PtdToggleActive : public PtdComponentActive {
public:
    std::vector<BaseReceiverEv> m_toggleEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_toggleEvs", m_toggleEvs);
    }

    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
};

}  // namespace Velmora::Pretend
