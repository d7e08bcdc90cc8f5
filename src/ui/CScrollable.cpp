/*
 * Moves a layout rectangle along one axis within its limits. While scrolling, OnScroll sets the
 * position and UpdateScroll only measures the speed; after release UpdateScroll moves the target
 * with that speed as it decays.
 */
#include "ui/CScrollable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "util/LayoutRectExt.h"
#include "util/MathExtensions.h"

namespace Velmora::UI {

using Platform::Vector2;

CScrollable::CScrollable(Platform::LayoutRect& target, SwipeAxis axis, Vector2 limit)
    : m_target(&target.Owner()), m_axisInt(axis == SwipeAxis::Horizontal ? 0 : 1), m_limit(limit) {
    if (m_limit.x > m_limit.y) {
        Platform::Log::Warning(target.Owner().LogPrefix("CScrollable") + "limit (" + std::to_string(limit.x) +
                               ", " + std::to_string(limit.y) + ") is reversed, using it lowest first");
        // Clamping needs the lowest value first: (100, -50) becomes (-50, 100).
        std::swap(m_limit.x, m_limit.y);
    }
    // Without this the first measured speed would be a jump from the origin.
    m_prevPos = target.AnchoredPosition();
}

float CScrollable::ClampToLimit(float v) const {
    return MathExtensions::Clamp(v, m_limit.x, m_limit.y);
}

void CScrollable::OnScroll(Vector2 delta) {
    Platform::LayoutRect* target = m_target.Get();
    if (!target) return;
    Vector2 step = LayoutRectExt::GetScaledPos(*target, delta);
    Vector2 p = target->AnchoredPosition();
    // Only the scroll axis changes; the other coordinate is written back as it was read.
    OnAxis(p) = ClampToLimit(OnAxis(p) + OnAxis(step));
    target->SetAnchoredPosition(p);
}

void CScrollable::UpdateScroll(float dt) {
    Platform::LayoutRect* target = m_target.Get();
    if (!target) return;
    Vector2 p = target->AnchoredPosition();
    if (m_scrolling) {
        // A frame without time measures no speed.
        if (dt > 0.0f) {
            Vector2 measured = (p - m_prevPos) / dt;
            // Blending smooths out uneven drag steps: at dt 0.02 the new measurement weighs 0.04.
            // The clamp keeps a long frame from overshooting it.
            m_velocity = Vector2::Lerp(m_velocity, measured, std::clamp(2.0f * dt, 0.0f, 1.0f));
        }
    } else {
        float& speed = OnAxis(m_velocity);
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.0001, a speed
        // of 1000 falls to 10 after half a second.
        speed *= std::pow(m_decelerationRate, dt);
        // Decay alone only approaches zero, so a slow glide is cut off here.
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        OnAxis(p) = ClampToLimit(OnAxis(p) + speed * dt);
        target->SetAnchoredPosition(p);
    }
    // Read back after any move, so the next measurement covers just one frame.
    m_prevPos = target->AnchoredPosition();
}

}  // namespace Velmora::UI
