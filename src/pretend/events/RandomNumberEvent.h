#pragma once
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/RandomNumberSenderEv.h"

namespace Velmora::Pretend {

// Draws a random number and sends it with m_onRandomNumberEv.
// PtdRandomNumber aliases it as PtdRandomNumber::RandomNumberEvent.
class RandomNumberEvent : public BaseReceiverEv {
public:
    RandomNumberSenderEv m_onRandomNumberEv;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_onRandomNumberEv", m_onRandomNumberEv);
    }
};

}  // namespace Velmora::Pretend
