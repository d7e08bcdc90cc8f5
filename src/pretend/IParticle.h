#pragma once

namespace Velmora::Platform {
class LayoutRect;
}

namespace Velmora::Pretend {

class PtdParticleController;

// One particle of an effect, driven by the controller that owns it: set up once, then stepped
// every frame while the effect runs.
class IParticle {
public:
    virtual ~IParticle() = default;
    // area: the rectangle the effect fills (none: the particle stays at the centre).
    virtual void InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) = 0;
    virtual void UpdateParticle(float dt) = 0;
    virtual void ResetParticle() = 0;
    virtual void OnInitTimerShow() = 0;
    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
};

}  // namespace Velmora::Pretend
