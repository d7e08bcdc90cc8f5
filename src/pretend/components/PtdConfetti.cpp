/*
 * Lets a piece of confetti fall through its area in a chain of sideways sways. ResetParticle
 * places it and draws its speeds, UpdateMove moves and turns it, and SetSwayTarget picks a new
 * turning point whenever the last one is passed. That point is measured from the current position,
 * which must therefore be set first.
 */
#include "pretend/components/PtdConfetti.h"

#include <cmath>

#include "platform/LayoutRect.h"

namespace Velmora::Pretend {

void PtdConfetti::InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) {
    PtdParticle::InitParticle(controller, area);
    m_alphaInc = 1.0f;
    SetShowDelay(1, 1);
    SetSpeed(20, 50, 70, 400);
}

void PtdConfetti::ResetParticle() {
    const float w = AreaWidth(), h = AreaHeight();
    // In an area 400 wide and 600 high, x lies between -200 and 200, and y starts at 330 or
    // higher.
    const int x = Signed(m_rand.Range(0, Round(w / 2.0f)));
    // Above the area, out of sight until it falls in.
    const int y = m_rand.Range(30, Round(h)) + Round(h / 2.0f);
    SetPosition(static_cast<float>(x), static_cast<float>(y));
    m_speedY = static_cast<float>(Rand(m_speedYRange));
    m_speedR = static_cast<float>(Signed(m_rand.Range(100, 200)));
    SetRotation(0.0f);
    SetSwayTarget();
}

void PtdConfetti::SetSwayTarget() {
    float offset = static_cast<float>(m_rand.Range(300, 600));
    m_speedX = static_cast<float>(Rand(m_speedXRange));
    if (m_rand.Range(1, 3) == 1) {
        // Both signs change together; with only one flipped, UpdateMove would take the target as
        // passed at once and jump to it.
        offset = -offset;
        m_speedX = -m_speedX;
    }
    m_targetX = (m_layoutRect ? m_layoutRect->AnchoredPosition().x : 0.0f) + offset;
}

void PtdConfetti::UpdateMove(float dt) {
    if (!m_layoutRect) return;
    Platform::LayoutRect& rect = *m_layoutRect;
    Platform::Vector2 pos = rect.AnchoredPosition();
    pos.y -= m_speedY * dt;
    rect.SetLocalRotation(std::trunc(rect.LocalRotation()) + m_speedR * dt);

    const float step = m_speedX * dt;
    // The sign of step tells the side to test. From 300 towards 310, a step of 15 would pass, so
    // the piece stops at 310.
    const bool passes = step < 0.0f ? pos.x + step < m_targetX : pos.x + step > m_targetX;
    if (passes) {
        pos.x = m_targetX;
        rect.SetAnchoredPosition(pos);
        // The next sway is measured from the turning point, so the position goes in first.
        SetSwayTarget();
    } else {
        pos.x += step;
        rect.SetAnchoredPosition(pos);
    }
    if (pos.y < -AreaHeight() / 2.0f - 30.0f) OnHide();
}

void PtdConfetti::OnInitTimerShow() {
    PtdParticle::OnInitTimerShow();
    StartShowDelay();
}

void PtdConfetti::OnShow() {
    PtdParticle::OnShow();
    SetAlpha(1.0f);
}

}  // namespace Velmora::Pretend
