#pragma once
#include <vector>

#include "pretend/ColliderData.h"
#include "pretend/IActiveComponent.h"

namespace Velmora::Pretend {

class OnCollideData;

// A component that takes part in collisions through its named areas.
class ICollider : public virtual IActiveComponent {
public:
    virtual const std::vector<ColliderData>& Colliders() const = 0;
    // Asked with a contact whose m_collider is always the released object's collider; true
    // when one of this collider's triggers fired for it.
    virtual bool ShouldCollide(const OnCollideData& collideData) = 0;
};

}  // namespace Velmora::Pretend
