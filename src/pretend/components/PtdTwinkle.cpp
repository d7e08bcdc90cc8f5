/*
 * Drives a particle that blinks at a random spot, size and angle. ResetParticle picks these and
 * makes it invisible; UpdateMove then raises and lowers the alpha until it is back at zero and
 * hides the particle.
 */
#include "pretend/components/PtdTwinkle.h"

namespace Velmora::Pretend {

void PtdTwinkle::InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) {
    PtdParticle::InitParticle(controller, area);
    m_alphaInc = 0.0f;
    SetShowDelay(0, 250);
    SetSpeed(11, 11, 11, 11);
    // A range minimum of 11 gives 0.11 per frame, so alpha rising from 0 reaches 1 on the tenth
    // update.
    m_speed = static_cast<float>(m_speedXRange.min) / 100.0f;
}

void PtdTwinkle::ResetParticle() {
    m_posY = static_cast<float>(Signed(m_rand.Range(0, Trunc(AreaHeight() / 2.0f))));
    m_posX = static_cast<float>(Signed(m_rand.Range(0, Trunc(AreaWidth() / 2.0f))));
    SetPosition(m_posX, m_posY);
    // Whole percentages become a scale, for example 20 becomes 0.2.
    SetUniformScale(static_cast<float>(m_rand.Range(20, 100)) / 100.0f);
    SetRotation(static_cast<float>(m_rand.Range(0, 360)));
    SetAlpha(0.0f);
}

void PtdTwinkle::UpdateMove(float) {
    // Per frame, whatever the frame's length.
    const float alpha = Alpha() + m_speed;
    SetAlpha(alpha);
    // Turning at zero before OnHide leaves the speed positive for the next fade; ResetParticle
    // does not set it.
    if (alpha >= 1.0f || alpha <= 0.0f) m_speed = -m_speed;
    if (alpha <= 0.0f) OnHide();
}

void PtdTwinkle::OnInitTimerShow() {
    PtdParticle::OnInitTimerShow();
    StartShowDelay();
}

}  // namespace Velmora::Pretend
