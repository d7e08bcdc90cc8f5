#pragma once
#include "platform/Vector2.h"

namespace Velmora {

// One straight segment travelled by progress rather than distance.
class Waypoint {
public:
    Waypoint(Platform::Vector2 start, Platform::Vector2 end, float speed)
        : m_speed(speed), m_min(start), m_max(end) {}

    // Steps the progress (backwards twice as fast as forwards) and places Cur on the segment.
    // True while the unclamped progress is within (0, 1]: false on the step that runs past
    // either end.
    bool Moving(float dt, bool isBackwards);
    void Reset();

    Platform::Vector2 Cur() const { return m_cur; }
    void SetCur(Platform::Vector2 cur) { m_cur = cur; }
    Platform::Vector2 Min() const { return m_min; }
    void SetMin(Platform::Vector2 min) { m_min = min; }
    Platform::Vector2 Max() const { return m_max; }
    void SetMax(Platform::Vector2 max) { m_max = max; }
    Platform::Vector2 Mid() const { return (m_min + m_max) / 2.0f; }
    float Progress() const { return m_progress; }
    void SetProgress(float progress) { m_progress = progress; }

    // Progress per second: 1 crosses the whole segment in a second, whatever its length.
    float m_speed;

private:
    Platform::Vector2 m_cur;  // (0, 0) until the first step or Reset
    Platform::Vector2 m_min;
    Platform::Vector2 m_max;
    float m_progress = 0.0f;
};

}  // namespace Velmora
