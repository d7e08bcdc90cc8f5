#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BannerToggleEv.h"

namespace Oakhaven::Treatworks {

class OTWSystem;

// Shows or hides the banner when its object starts (m_shouldToggleOnAwake, with m_flag) and
// when one of its events arrives (with that event's flag).
class OTWBannerToggle : public Velmora::Pretend::PtdComponentActive {
public:
    using BannerToggleEv = Velmora::Pretend::BannerToggleEv;

    std::vector<BannerToggleEv> m_toggleEvs;
    bool m_shouldToggleOnAwake = false;
    bool m_flag = false;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_toggleEvs", m_toggleEvs);
        v("m_shouldToggleOnAwake", m_shouldToggleOnAwake);
        v("m_flag", m_flag);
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
