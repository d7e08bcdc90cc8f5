/*
 * Drifts a dust puff by a vertical speed that grows with each move. ResetParticle draws a fresh
 * place, scale, rotation and starting speeds, and UpdateMove applies them. The base class runs the
 * cycle; this type starts the show delay when a cycle begins and the visible time once the puff
 * appears.
 */
#include "pretend/components/PtdDust.h"

#include "platform/LayoutRect.h"

namespace Velmora::Pretend {

void PtdDust::InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) {
    // The base call already runs ResetParticle, before the ranges below are set; OnInitTimerShow
    // resets again and draws the speeds from them.
    PtdParticle::InitParticle(controller, area);
    m_alphaInc = 4.0f;
    SetShowDelay(0, 60);
    SetSpeed(1, 40, 20, 80);
}

void PtdDust::ResetParticle() {
    const int hw = Round(AreaWidth() / 2.0f), hh = Round(AreaHeight() / 2.0f);
    const int x = m_rand.Range(-hw, hw);
    const int y = m_rand.Range(-hh, hh);
    SetPosition(static_cast<float>(x), static_cast<float>(y));
    m_speedX = static_cast<float>(Signed(Rand(m_speedXRange)));
    // Starts downwards; the per-frame pull turns it upwards.
    m_speedY = -static_cast<float>(Rand(m_speedYRange));
    m_speedDistance = m_rand.Range(2, 8);
    SetUniformScale(static_cast<float>(m_rand.Range(20, 100)) / 100.0f);
    SetRotation(static_cast<float>(m_rand.Range(0, 360)));
    SetAlpha(0.0f);
}

void PtdDust::UpdateMove(float dt) {
    if (!m_layoutRect) return;
    Platform::Vector2 pos = m_layoutRect->AnchoredPosition();
    pos.y += m_speedY * dt;
    pos.x += m_speedX * dt;
    m_layoutRect->SetAnchoredPosition(pos);
    // Not scaled by dt: from -40 with a step of 4, the speed reaches 0 after 10 frames.
    m_speedY += static_cast<float>(m_speedDistance);
}

void PtdDust::OnInitTimerShow() {
    PtdParticle::OnInitTimerShow();
    StartShowDelay();
}

void PtdDust::OnShow() {
    PtdParticle::OnShow();
    // How long it stays before it fades out.
    StartTimer(static_cast<float>(m_rand.Range(100, 400)) / 100.0f);
}

}  // namespace Velmora::Pretend
