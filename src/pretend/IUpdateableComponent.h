#pragma once
#include "pretend/IComponent.h"

namespace Velmora::Pretend {

// A component that wants a call every frame from its object.
class IUpdateableComponent : public virtual IComponent {
public:
    virtual void UpdateComponent(float dt) = 0;
};

}  // namespace Velmora::Pretend
