#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/events/MaskEnableEvent.h"

namespace Oakhaven::Glacette {

// Switches clipping masks on or off when events arrive: every matching entry acts, so one
// event can open one mask and close another.
class OTWMaskEnable : public Velmora::Pretend::PtdComponentActive {
public:
    using MaskEnableEvent = Velmora::Pretend::MaskEnableEvent;

    std::vector<MaskEnableEvent> m_maskActivatorEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_maskActivatorEvs", m_maskActivatorEvs);
    }

    // Reports each entry that names no mask; such an entry does nothing.
    void InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                       Velmora::Pretend::IGameController& gameController) override;
    // Always false: the masks are a side matter, the event stays open for others.
    bool OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev,
                        Velmora::Pretend::EventScope scope) override;
};

}  // namespace Oakhaven::Glacette
