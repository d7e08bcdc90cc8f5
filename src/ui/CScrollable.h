#pragma once
#include "platform/LayoutRect.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "ui/SwipeEventData.h"

namespace Velmora::UI {

// Scrolls a layout rectangle along one axis: it follows drag steps while the player drags,
// glides on with decaying speed once released, and never leaves [m_limit.x, m_limit.y].
// The owner feeds it drag steps and calls UpdateScroll once per frame.
class CScrollable {
public:
    static constexpr float kDecelerationRate = 0.0001f;

    // limit: lowest (x) and highest (y) anchored position on the axis.
    CScrollable(Platform::LayoutRect& target, SwipeAxis axis, Platform::Vector2 limit);

    void OnBeginScroll() { m_scrolling = true; }
    void OnEndScroll() { m_scrolling = false; }
    // A drag step in screen pixels.
    void OnScroll(Platform::Vector2 delta);
    void UpdateScroll(float dt);

    // None once the target's object is gone; the scrollable then does nothing.
    Platform::LayoutRect* Target() const { return m_target.Get(); }
    int AxisInt() const { return m_axisInt; }
    Platform::Vector2 Limit() const { return m_limit; }
    Platform::Vector2 Velocity() const { return m_velocity; }
    bool IsScrolling() const { return m_scrolling; }

private:
    float& OnAxis(Platform::Vector2& v) const { return m_axisInt == 0 ? v.x : v.y; }
    float ClampToLimit(float v) const;

    Platform::LayoutRectRef m_target;
    int m_axisInt = 0;
    Platform::Vector2 m_limit;
    Platform::Vector2 m_velocity;
    Platform::Vector2 m_prevPos;
    float m_decelerationRate = kDecelerationRate;
    bool m_scrolling = false;
};

}  // namespace Velmora::UI
