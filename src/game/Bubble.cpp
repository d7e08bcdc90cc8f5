/*
 * Moves one bubble upward with a sideways wobble and re-rolls its path when it reaches the top.
 * InitBubble must run first, as the other steps do nothing without the rect it stores. Reset
 * leaves the object inactive, and UpdateBubble skips it until something activates it again.
 */
#include "game/Bubble.h"

#include <cmath>

#include "platform/SaturatingCast.h"
#include "platform/SceneObject.h"
#include "util/MathExtensions.h"

namespace Oakhaven::Coralbake {

using Velmora::Platform::LayoutRect;
using Velmora::Platform::Vector2;
using Velmora::Platform::Vector3;

void Bubble::InitBubble(LayoutRect* area) {
    m_layoutRect = &Object().Rect();
    m_area = area ? Velmora::Platform::LayoutRectRef(&area->Owner()) : Velmora::Platform::LayoutRectRef();
    // The generator is set before Reset, which draws from it.
    m_rand = Velmora::MathExtensions::GetRandom();
    Object().SetActive(false);
    Reset();
}

void Bubble::Reset() {
    if (!m_layoutRect) return;
    LayoutRect& rt = *m_layoutRect;

    const float width = m_area ? m_area->RectSize().x : 0.0f;
    // Halves go to the even neighbour (the default rounding mode), so a width of 1 gives 0.
    const int half = Velmora::Platform::SaturatingCast::Truncate<int>(std::nearbyint(width * 0.5f));
    int x = m_rand.Range(0, half);
    if (CoinFlip()) x = -x;
    rt.SetAnchoredPosition({static_cast<float>(x), 0.0f});

    m_speed = static_cast<float>(m_rand.Range(150, 250));
    // Called after the start position is set, because the sideways target is an offset from it.
    SetXTargetAndSpeed();
    m_targetY = static_cast<float>(m_rand.Range(500, 900));

    // Draws of 10 to 29 give scales from 2.0 to 3.9.
    const float scale = 1.0f + static_cast<float>(m_rand.Range(10, 30)) * 0.1f;
    const Vector3 current = rt.LocalScale();
    rt.SetLocalScale({scale, scale, current.z});

    Object().SetActive(false);
}

void Bubble::SetXTargetAndSpeed() {
    if (!m_layoutRect) return;
    float d = static_cast<float>(m_rand.Range(10, 20));
    m_speedX = static_cast<float>(m_rand.Range(5, 20));
    if (CoinFlip()) {
        // Distance and speed flip together, so the speed always points toward the target.
        d = -d;
        m_speedX = -m_speedX;
    }
    m_targetX = m_layoutRect->AnchoredPosition().x + d;
}

void Bubble::UpdateBubble(float dt) {
    if (!m_layoutRect || !IsActive()) return;
    LayoutRect& rt = *m_layoutRect;
    Vector2 pos = rt.AnchoredPosition();
    pos.y += m_speed * dt;

    const float step = m_speedX * dt;
    // Tests whether this step would overshoot: at x 21 with target 22 and step 1.5, 22.5 is past
    // it, so x stops at 22 and a new target is drawn.
    const bool passes = step <= 0.0f ? m_targetX > pos.x + step : m_targetX < pos.x + step;
    if (passes) {
        pos.x = m_targetX;
        rt.SetAnchoredPosition(pos);
        // The new target is measured from the turning point, so the position goes in first.
        SetXTargetAndSpeed();
    } else {
        pos.x += step;
        rt.SetAnchoredPosition(pos);
    }

    // Checked last, since Reset overwrites the position just written.
    if (pos.y >= m_targetY) Reset();
}

bool Bubble::IsActive() const { return ObjectPtr() && Object().ActiveSelf(); }

}  // namespace Oakhaven::Coralbake
