/*
 * Translates between an object's layout rectangle and the plain value lists that tweens carry. The
 * static Read and Write helpers hold the conversion rules and take any rectangle; the member
 * overloads only find this object's rectangle and pass it on. A missing rectangle leaves the
 * carrier unchanged on a read and makes a write do nothing.
 */
#include "tween/TargetLayoutRect.h"

#include <cmath>

#include "platform/LayoutRect.h"
#include "platform/SceneObject.h"

namespace Velmora::Tween {

TargetLayoutRect::TargetLayoutRect(Platform::SceneObject& go) : m_layoutRect(&go) {}

void TargetLayoutRect::ReadMove(const Platform::LayoutRect& rect, TweenValues& out) {
    const Platform::Vector2 pos = rect.AnchoredPosition();
    out = {pos.x, pos.y};
}

void TargetLayoutRect::WriteMove(Platform::LayoutRect& rect, const TweenValues& v) {
    // A list with fewer than two values leaves the position alone, since both axes are set
    // together.
    if (v.Size() < 2) return;
    rect.SetAnchoredPosition({v[0], v[1]});
}

void TargetLayoutRect::ReadRotation(const Platform::LayoutRect& rect, TweenValues& out) {
    // fmod keeps the sign of its input, so the next line shifts negatives up: 725 becomes 5, and
    // -90 stays -90 and then becomes 270. An angle such as 359.7 rounds up to 360, not to 0.
    float angle = std::fmod(rect.WorldRotation(), 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    // nearbyint rounds halves to even in the default rounding mode.
    out = {std::nearbyint(angle)};
}

void TargetLayoutRect::WriteRotation(Platform::LayoutRect& rect, const TweenValues& v) {
    if (v.Size() < 1) return;
    // The value is passed on unwrapped, so a step beyond 360 degrees is not folded back here.
    rect.SetWorldRotation(v[0]);
}

void TargetLayoutRect::ReadScale(const Platform::LayoutRect& rect, TweenValues& out) {
    const Platform::Vector3 scale = rect.LocalScale();
    out = {scale.x, scale.y};
}

void TargetLayoutRect::WriteScale(Platform::LayoutRect& rect, const TweenValues& v) {
    if (v.Size() < 2 || std::isnan(v[0]) || std::isnan(v[1])) return;
    rect.SetLocalScale({v[0], v[1], 0.0f});
}

TweenMoveData& TargetLayoutRect::GetTargetData(TweenMoveData& data) {
    if (Platform::LayoutRect* rect = m_layoutRect.Get()) ReadMove(*rect, data.TargetData());
    return data;
}

void TargetLayoutRect::SetTargetData(const TweenMoveData& data) {
    if (Platform::LayoutRect* rect = m_layoutRect.Get()) WriteMove(*rect, data.TargetData());
}

TweenRotationData& TargetLayoutRect::GetTargetData(TweenRotationData& data) {
    if (Platform::LayoutRect* rect = m_layoutRect.Get()) ReadRotation(*rect, data.TargetData());
    return data;
}

void TargetLayoutRect::SetTargetData(const TweenRotationData& data) {
    if (Platform::LayoutRect* rect = m_layoutRect.Get()) WriteRotation(*rect, data.TargetData());
}

TweenScaleData& TargetLayoutRect::GetTargetData(TweenScaleData& data) {
    if (Platform::LayoutRect* rect = m_layoutRect.Get()) ReadScale(*rect, data.TargetData());
    return data;
}

void TargetLayoutRect::SetTargetData(const TweenScaleData& data) {
    if (Platform::LayoutRect* rect = m_layoutRect.Get()) WriteScale(*rect, data.TargetData());
}

}  // namespace Velmora::Tween
