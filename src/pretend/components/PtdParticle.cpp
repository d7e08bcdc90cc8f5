/*
 * Runs one particle through waiting, fading in, moving and fading out. A single timer serves two
 * phases: when it ends on a waiting particle the particle is shown, and when it ends on a playing
 * one the fade-out starts. The controller calls UpdateParticle for each frame, and the flags
 * decide which steps run. At the end of the fade-out the particle begins another cycle or reports
 * to the controller that it is done.
 */
#include "pretend/components/PtdParticle.h"

#include <algorithm>
#include <cmath>

#include "platform/Image.h"
#include "platform/LayoutRect.h"
#include "platform/SaturatingCast.h"
#include "platform/SceneObject.h"
#include "util/MathExtensions.h"

namespace Velmora::Pretend {

void PtdParticle::InitParticle(PtdParticleController& controller, Platform::LayoutRect* area) {
    m_controller.Reset(&controller);
    m_area = area ? Platform::LayoutRectRef(&area->Owner()) : Platform::LayoutRectRef();
    m_layoutRect = &Object().Rect();
    m_image = Object().GetBehaviour<Platform::Image>();
    m_rand = MathExtensions::GetRandom();
    m_speedX = m_speedY = m_speedR = 0.0f;
    m_isPlaying = m_isShowing = m_isHiding = false;
    Object().SetActive(false);
    // Last, because overrides use the rectangle, image and random generator set above. The call is
    // virtual and reaches the subclass before its own InitParticle has gone on.
    ResetParticle();
}

// Reads the controller stored by InitParticle, so a subclass calls that first; without a
// controller the defaults are taken.
void PtdParticle::SetShowDelay(int defaultMin, int defaultMax) {
    const PtdParticleController* controller = Controller();
    m_showDelay = controller && !controller->m_showDelay.IsDefault() ? controller->m_showDelay
                                                                     : Range{defaultMin, defaultMax};
}

void PtdParticle::SetSpeed(int xMin, int xMax, int yMin, int yMax) {
    const PtdParticleController* controller = Controller();
    m_speedXRange =
        controller && !controller->m_speedXRange.IsDefault() ? controller->m_speedXRange : Range{xMin, xMax};
    m_speedYRange =
        controller && !controller->m_speedYRange.IsDefault() ? controller->m_speedYRange : Range{yMin, yMax};
}

void PtdParticle::UpdateParticle(float dt) {
    // The timer goes first, so a particle whose delay has just ended starts to fade and move in
    // the same frame. Movement goes last, so one that has just faded out no longer moves.
    if (m_timer) UpdateTimer(dt);
    if (m_isShowing) UpdateShow(dt);
    if (m_isHiding) UpdateHide(dt);
    if (m_isPlaying) UpdateMove(dt);
}

void PtdParticle::UpdateMove(float) {}

void PtdParticle::UpdateTimer(float dt) {
    if (m_timer->UpdateTimer(dt)) return;
    // Cleared before the callbacks, since OnShow in a subclass may start the visible-time timer,
    // which a later reset would throw away.
    m_timer.reset();
    if (m_isPlaying)
        OnHide();
    else
        OnShow();
}

void PtdParticle::UpdateShow(float dt) {
    // With an m_alphaInc of 4 the fade from 0 to 1 takes a quarter of a second.
    const float alpha = Alpha() + m_alphaInc * dt;
    if (alpha >= 1.0f) {
        SetAlpha(1.0f);
        m_isShowing = false;
    } else {
        SetAlpha(alpha);
    }
}

void PtdParticle::UpdateHide(float dt) {
    const float alpha = Alpha() - m_alphaInc * dt;
    if (alpha > 0.0f) {
        SetAlpha(alpha);
        return;
    }
    SetAlpha(0.0f);
    m_isHiding = false;
    m_isPlaying = false;
    // The loop flag is read at the end of a cycle, so switching it off lets the particle finish
    // the one it is in.
    const PtdParticleController* controller = Controller();
    if (controller && controller->m_isLoop)
        OnInitTimerShow();
    else
        OnDone();
}

void PtdParticle::OnHide() {
    m_isHiding = true;
}

// Brings the particle back to the start of a cycle but starts no timer; the subclass adds that
// with StartShowDelay, as PtdDust does. Without it the particle would stay in the waiting state.
void PtdParticle::OnInitTimerShow() {
    // A start that resets a running effect finds particles in the middle of their cycle: they
    // wait for their show delay again like the others.
    m_isPlaying = m_isShowing = m_isHiding = false;
    m_timer.reset();
    ResetParticle();
    SetAlpha(0.0f);
}

void PtdParticle::StartShowDelay() {
    StartTimer(static_cast<float>(Rand(m_showDelay)) / 100.0f);
}

void PtdParticle::OnShow() {
    Object().SetActive(true);
    m_isPlaying = true;
    m_isShowing = true;
}

void PtdParticle::OnDone() {
    // Switched off before the controller is told, because the last particle's report ends the
    // whole effect.
    Object().SetActive(false);
    m_isPlaying = false;
    if (PtdParticleController* controller = Controller()) controller->OnParticleStop();
}

void PtdParticle::ResetParticle() {}

float PtdParticle::Alpha() const {
    return m_image ? m_image->GetColor().a : 0.0f;
}

void PtdParticle::SetAlpha(float alpha) {
    // Replaces the alpha alone, so a tint given by the controller survives the fades.
    if (m_image) m_image->SetColor(m_image->GetColor().WithAlpha(std::clamp(alpha, 0.0f, 1.0f)));
}

std::optional<float> PtdParticle::TimerLeft() const {
    if (!m_timer) return std::nullopt;
    return m_timer->GetDeltaTime();
}

int PtdParticle::Round(float value) {
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return Platform::SaturatingCast::Truncate<int>(std::nearbyint(value));
}

int PtdParticle::Trunc(float value) {
    return Platform::SaturatingCast::Truncate<int>(value);
}

float PtdParticle::AreaWidth() const {
    const Platform::LayoutRect* area = m_area.Get();
    return area ? area->RectSize().x : 0.0f;
}

float PtdParticle::AreaHeight() const {
    const Platform::LayoutRect* area = m_area.Get();
    return area ? area->RectSize().y : 0.0f;
}

void PtdParticle::SetPosition(float x, float y) {
    if (m_layoutRect) m_layoutRect->SetAnchoredPosition({x, y});
}

void PtdParticle::SetUniformScale(float scale) {
    if (m_layoutRect) m_layoutRect->SetLocalScale({scale, scale, m_layoutRect->LocalScale().z});
}

void PtdParticle::SetRotation(float degrees) {
    if (m_layoutRect) m_layoutRect->SetLocalRotation(degrees);
}

}  // namespace Velmora::Pretend
