/*
 * Moves a rectangle between two fixed points by elapsed time, and does nothing once the rectangle
 * is gone.
 */
#include "pretend/components/CAllignable.h"

#include "platform/SceneObject.h"
#include "util/MathExtensions.h"

namespace Velmora::Pretend {

CAllignable::CAllignable(Platform::LayoutRect& rt, Platform::Vector2 end, float time)
    : m_layoutRect(&rt.Owner()), m_start(rt.AnchoredPosition()), m_end(end), m_timer(time) {}

void CAllignable::Arrange(float dt) {
    Platform::LayoutRect* rt = m_layoutRect.Get();
    if (!rt) return;
    m_timer.UpdateTimer(dt);
    // A zero-length glide reads as complete rather than 0 / 0.
    const float t = MathExtensions::Clamp(m_timer.GetPercentage(), 0.0f, 1.0f);
    // Set from both ends rather than added to, so other moves are overwritten: from 0 to 100, t =
    // 0.25 gives 25.
    rt->SetAnchoredPosition(Platform::Vector2::Lerp(m_start, m_end, t));
}

}  // namespace Velmora::Pretend
