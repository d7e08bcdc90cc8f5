#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Oakhaven::Treatworks {

class OTWSystem;

// Counts toward the next interstitial when one of its events arrives.
class OTWAdCounter : public Velmora::Pretend::PtdComponentActive {
public:
    std::vector<Velmora::Pretend::BaseReceiverEv> m_incrementEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_incrementEvs", m_incrementEvs);
    }

    void InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                       Velmora::Pretend::IGameController& gameController) override;
    bool OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) override;

    OTWSystem* System() const { return m_system.Get(); }

private:
    // The engine's game system: none once it is gone, and the events then change nothing.
    Velmora::Platform::Handle<OTWSystem> m_system;
};

}  // namespace Oakhaven::Treatworks
