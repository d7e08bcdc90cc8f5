#pragma once
#include "pretend/components/PtdParticle.h"

namespace Velmora::Pretend {

// Falls from above the area, turning and swaying from side to side.
class PtdConfetti : public PtdParticle {
public:
    template <class V>
    void Fields(V&) {}

    void InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) override;
    void ResetParticle() override;
    void UpdateMove(float dt) override;
    void OnInitTimerShow() override;
    void OnShow() override;
    float TargetX() const { return m_targetX; }

private:
    void SetSwayTarget();

protected:
    // Where the current sway ends; a new one begins there.
    float m_targetX = 0.0f;
};

}  // namespace Velmora::Pretend
