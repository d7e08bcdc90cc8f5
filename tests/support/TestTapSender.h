#pragma once
#include <cstdint>

#include "platform/PointerEventRelay.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Testing {

// A component for fixture scenes: sends its event when its object is clicked, while active.
// Registered as "TestTapSender" by the tests that use it.
class TestTapSender : public Pretend::PtdComponentActive {
public:
    Pretend::BaseSenderEv m_tapEv;
    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_tapEv", m_tapEv);
    }
    void InitComponent(Core::ISceneStarter& starter, Pretend::IGameController& controller) override {
        PtdComponentActive::InitComponent(starter, controller);
        auto* relay = Object().GetBehaviour<Platform::PointerEventRelay>();
        if (!relay) relay = Object().AddBehaviour<Platform::PointerEventRelay>();
        relay->AddListener(Platform::PointerEventType::Click, reinterpret_cast<std::uintptr_t>(this),
                           [this](const Platform::PointerEventData&) {
                               if (IsActive()) BroadcastEvent(m_tapEv);
                           });
    }
};

}  // namespace Velmora::Testing
