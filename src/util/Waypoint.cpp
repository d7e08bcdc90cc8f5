/*
 * Moves a point along a segment by a progress kept in [0, 1] by each step.
 */
#include "util/Waypoint.h"

#include "util/MathExtensions.h"

namespace Velmora {

bool Waypoint::Moving(float dt, bool isBackwards) {
    const float direction = isBackwards ? -2.0f : 1.0f;
    const float p = m_progress + direction * m_speed * dt;
    const float clamped = MathExtensions::Clamp(p, 0.0f, 1.0f);
    m_cur = Platform::Vector2::Lerp(m_min, m_max, clamped);
    m_progress = clamped;
    // From 0.9, a step of 0.2 gives p 1.1: progress stops at 1 and the result is false.
    return p > 0.0f && p <= 1.0f;
}

void Waypoint::Reset() {
    m_cur = m_min;
    m_progress = 0.0f;
}

}  // namespace Velmora
