#pragma once
#include <memory>
#include <vector>
#include "pretend/components/PtdParticle.h"

namespace Velmora::Tween {
class CTweenMove;
class ITween;
}  // namespace Velmora::Tween

namespace Velmora::Pretend {

// Flies out from the centre of the area on a straight line, past its edge.
class PtdSpread : public PtdParticle {
public:
    template <class V>
    void Fields(V&) {}

    PtdSpread();
    ~PtdSpread() override;
    void InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) override;
    void ResetParticle() override;
    void UpdateMove(float dt) override;
    void OnInitTimerShow() override;
    void OnShow() override;
    void OnDone() override;
    float TargetX() const { return m_targetX; }
    float TargetY() const { return m_targetY; }
    const std::vector<Tween::ITween*>& Tweens() const { return m_tweens; }
    // Seconds of the current flight.
    float FlightTime() const { return m_flightTime; }

private:
    float m_flightTime = 0.0f;

protected:
    // Made on the first reset and replayed on every later one, so a running effect allocates nothing.
    std::unique_ptr<Tween::CTweenMove> m_tweenMove;
    float m_targetX = 0.0f;
    float m_targetY = 0.0f;
    std::vector<Tween::ITween*> m_tweens;
};

}  // namespace Velmora::Pretend
