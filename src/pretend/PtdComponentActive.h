#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/IActiveComponent.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/ReceiverBits.h"
#include "pretend/events/ActivatorEv.h"

namespace Velmora::Pretend {

// A component that reacts to events and can be switched on and off by its activation
// filters; its switched state is saved as "active" + its component id.
//
// Components with reactions of their own override OnReceiveEvent like this:
//   PtdComponentActive::OnReceiveEvent(ev, scope);   // activation first, result ignored
//   if (!IsActive()) return false;
//   ...test own filters in order, react, return true when reacted.
// An event whose id none of an object's filters can match does not reach its components at
// all (the ids are read from the field list, ReceiverBits). A component type that reacts to
// events its filters do not name declares  static constexpr bool kHearsEveryEvent = true;
class PtdComponentActive : public PtdComponentBase, public virtual IActiveComponent {
public:
    bool m_isInactive = false;
    std::vector<ActivatorEv> m_activateEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_isInactive", m_isInactive);
        v("m_activateEvs", m_activateEvs);
    }

    bool IsActive() const override { return m_isActive; }
    void SetIsActive(bool active) override { m_isActive = active; }
    void BroadcastEvent(const BaseSenderEv& ev) override;
    // Inline fast path: most components have no activation filters, and every override
    // calls this first for every event.
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        return !m_activateEvs.empty() && ApplyActivation(ev, scope);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void Reinit() override;
    void OnLoaded() override;

protected:
    IGameController* GameController() const { return m_gameController.Get(); }
    bool ApplyActivation(const BaseSenderEv& ev, EventScope scope);
    // The scene's game controller, on another object; none once it is gone.
    Platform::Handle<IGameController> m_gameController;

private:
    bool m_isActive = true;
};

}  // namespace Velmora::Pretend
