#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

class PtdParticleController;

// Starts the first idle effect of a list, so that a quick second tap plays a second effect
// instead of cutting the first one short.
class PtdParticleSelector : public PtdComponentActive {
public:
    std::vector<Platform::Handle<PtdParticleController>> m_particleControllers;
    std::vector<BaseReceiverEv> m_selectParticleControllerEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_particleControllers", m_particleControllers);
        v("m_selectParticleControllerEvs", m_selectParticleControllerEvs);
    }

    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // Index of the first controller whose object is hidden, or -1.
    int GetIndex() const;
    void OnParticleControllerDone() {}
};

}  // namespace Velmora::Pretend
