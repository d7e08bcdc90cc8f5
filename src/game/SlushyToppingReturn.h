#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {
class IRespawnable;
}

namespace Oakhaven::Coralbake {

// Sends a topping that sits on another object (stuck on the cup) back to where it started
// when one of its events arrives: the topping leaves with the old cup and its PtdRespawnable
// grows it in again at its first place. A topping lying anywhere else stays where the child
// put it.
class SlushyToppingReturn : public Velmora::Pretend::PtdComponentActive {
public:
    std::vector<Velmora::Pretend::BaseReceiverEv> m_returnEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_returnEvs", m_returnEvs);
    }

    void InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                       Velmora::Pretend::IGameController& gameController) override;
    // True when an event of m_returnEvs matched, whether or not the topping had to go back.
    bool OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev,
                        Velmora::Pretend::EventScope scope) override;

private:
    // A component of its own object (or of a plain child of it), which lives and dies with it.
    Velmora::Pretend::IRespawnable* m_respawnable = nullptr;
};

}  // namespace Oakhaven::Coralbake
