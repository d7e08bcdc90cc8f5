#pragma once
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

// Limits the particles' pictures to an inclusive index range.
// PtdParticleController aliases it as PtdParticleController::LimitSpriteSelectionEv.
class LimitSpriteSelectionEv : public BaseReceiverEv {
public:
    int m_limitStart = 0;
    int m_limitEnd = 0;

    template <class V>
    void Fields(V& v) {
        BaseReceiverEv::Fields(v);
        v("m_limitStart", m_limitStart);
        v("m_limitEnd", m_limitEnd);
    }
};

}  // namespace Velmora::Pretend
