#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Selects the picture of the next clone and how large it is made.
class CloneableEv : public BaseReceiverEv {
public:
    float m_nativeSizeRatio = 0.0f;
    float m_maxSize = 0.0f;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_nativeSizeRatio", m_nativeSizeRatio);
        v("m_maxSize", m_maxSize);
    }
};

}  // namespace Velmora::Pretend
