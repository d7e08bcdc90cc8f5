#pragma once
#include "pretend/IComponent.h"

namespace Velmora::Pretend {

// An object that comes back after a destroyer has swallowed it, driven by the destruction
// controller. Its Reinit() (called with every other component of the object, in component
// order, on the first frame after the destruction) puts the object back where it started
// and begins the respawn animation; Respawn then advances that animation.
class IRespawnable : public virtual IComponent {
public:
    // A respawn has been started (set by the destruction controller).
    virtual bool HasRespawned() const = 0;
    virtual void SetHasRespawned(bool hasRespawned) = 0;
    // One frame of the respawn animation; true while it still runs, false once finished.
    virtual bool Respawn(float dt) = 0;
};

}  // namespace Velmora::Pretend
