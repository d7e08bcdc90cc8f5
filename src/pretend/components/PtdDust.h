#pragma once
#include "pretend/components/PtdParticle.h"

namespace Velmora::Pretend {

// A puff anywhere in the area that drifts down, slows, turns and rises.
class PtdDust : public PtdParticle {
public:
    template <class V>
    void Fields(V&) {}

    void InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) override;
    void ResetParticle() override;
    void UpdateMove(float dt) override;
    void OnInitTimerShow() override;
    void OnShow() override;
    int SpeedDistance() const { return m_speedDistance; }

protected:
    // Added to the vertical speed every frame.
    int m_speedDistance = 0;
};

}  // namespace Velmora::Pretend
