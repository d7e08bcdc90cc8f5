#pragma once
#include "pretend/components/PtdParticle.h"

namespace Velmora::Pretend {

// Fades in and out in place, somewhere in the area.
class PtdTwinkle : public PtdParticle {
public:
    template <class V>
    void Fields(V&) {}

    void InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) override;
    void ResetParticle() override;
    void UpdateMove(float dt) override;
    void OnInitTimerShow() override;
    float PosX() const { return m_posX; }
    float PosY() const { return m_posY; }
    float Speed() const { return m_speed; }

protected:
    float m_posX = 0.0f;
    float m_posY = 0.0f;
    // Alpha change per frame; its sign turns at each end.
    float m_speed = 0.0f;
};

}  // namespace Velmora::Pretend
