#pragma once
#include "pretend/IComponent.h"

namespace Velmora::Pretend {

class IGravityable;

// A ground that falling objects land on. The ground controller tests grounds in
// registration order after each OnFalling step; the first that answers true is landed on.
class IGroundable : public virtual IComponent {
public:
    // Whether gravityable's GroundBound touches this ground (touching edges count). Must
    // not change either side: it is asked every frame of every fall.
    virtual bool IsGrounded(const IGravityable& gravityable) const = 0;
};

}  // namespace Velmora::Pretend
