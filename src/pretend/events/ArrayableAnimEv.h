#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Plays the current key's pictures as a flip-book.
class ArrayableAnimEv : public BaseReceiverEv {
public:
    // Seconds per picture.
    float m_duration = 0.0f;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_duration", m_duration);
    }
};

}  // namespace Velmora::Pretend
