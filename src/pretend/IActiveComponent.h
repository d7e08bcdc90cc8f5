#pragma once
#include "pretend/IComponent.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/EventScope.h"

namespace Velmora::Pretend {

// A component that receives events and can be switched on and off by them.
class IActiveComponent : public virtual IComponent {
public:
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
    // True when this component reacted.
    virtual bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) = 0;
    virtual void BroadcastEvent(const BaseSenderEv& ev) = 0;
};

}  // namespace Velmora::Pretend
