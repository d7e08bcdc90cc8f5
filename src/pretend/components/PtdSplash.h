#pragma once
#include "pretend/components/PtdParticle.h"

namespace Velmora::Pretend {

// Thrown up from the centre of the area, then falling back.
class PtdSplash : public PtdParticle {
public:
    template <class V>
    void Fields(V&) {}

    void InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) override;
    void ResetParticle() override;
    void UpdateMove(float dt) override;
    void OnInitTimerShow() override;
    void OnShow() override;
    int Gravity() const { return m_gravity; }

protected:
    // Taken from the vertical speed every frame.
    int m_gravity = 0;
};

}  // namespace Velmora::Pretend
