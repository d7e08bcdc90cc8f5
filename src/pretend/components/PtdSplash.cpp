/*
 * Gives one kind of particle its motion: InitParticle sets the ranges, ResetParticle draws a new
 * flight from them, and UpdateMove advances it by hand, without a tween.
 */
#include "pretend/components/PtdSplash.h"

#include "platform/LayoutRect.h"

namespace Velmora::Pretend {

void PtdSplash::InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) {
    PtdParticle::InitParticle(controller, area);
    m_gravity = 0;
    m_alphaInc = 4.0f;
    SetShowDelay(0, 300);
    SetSpeed(0, 180, 220, 400);
}

void PtdSplash::ResetParticle() {
    SetPosition(0.0f, 0.0f);
    m_speedX = static_cast<float>(Signed(Rand(m_speedXRange)));
    m_speedY = static_cast<float>(Rand(m_speedYRange));
    m_gravity = m_rand.Range(10, 20);
    SetUniformScale(static_cast<float>(m_rand.Range(90, 100)) / 100.0f);
    SetRotation(static_cast<float>(m_rand.Range(0, 360)));
    SetAlpha(0.0f);
}

void PtdSplash::UpdateMove(float dt) {
    if (!m_layoutRect) return;
    Platform::Vector2 pos = m_layoutRect->AnchoredPosition();
    pos.y += m_speedY * dt;
    pos.x += m_speedX * dt;
    m_layoutRect->SetAnchoredPosition(pos);
    // The position moves first, with the old speed. At a speed of 300 and a gravity of 15, the
    // rise ends after 20 updates and the fall begins.
    m_speedY -= static_cast<float>(m_gravity);
}

void PtdSplash::OnInitTimerShow() {
    PtdParticle::OnInitTimerShow();
    StartShowDelay();
}

void PtdSplash::OnShow() {
    PtdParticle::OnShow();
    // Whole hundredths divided by 100 give a timer between 1 and 2.
    StartTimer(static_cast<float>(m_rand.Range(100, 200)) / 100.0f);
}

}  // namespace Velmora::Pretend
