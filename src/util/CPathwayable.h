#pragma once
#include <span>
#include <vector>

#include "platform/Vector2.h"
#include "util/Waypoint.h"

namespace Velmora {

// A polyline travelled segment by segment, forwards or backwards.
class CPathwayable {
public:
    // One segment per pair of consecutive points; fewer than two points make an empty path
    // (with a warning) that never moves.
    CPathwayable(std::span<const Platform::Vector2> points, float speed);

    // Steps the current segment and copies its point. When the segment ends, moves on to the
    // next one in the direction of travel (which keeps whatever progress it had) and returns
    // true; false only when the end of the path in that direction is reached.
    bool Moving(float dt, bool isBackwards);
    // Back to the first segment, every segment at its start.
    void Reset();
    // The segment whose middle is nearest to pos (the earlier one on a tie); it becomes the
    // current segment. nullptr for an empty path.
    Waypoint* GetNearestPoint(Platform::Vector2 pos);
    // Resets, then puts the nearest segment at pos's fraction of the way along it.
    void SetProgress(Platform::Vector2 pos);

    Platform::Vector2 Cur() const { return m_cur; }
    void SetCur(Platform::Vector2 cur) { m_cur = cur; }
    const std::vector<Waypoint>& WayPoints() const { return m_wayPoints; }
    int CurIdx() const { return m_curIdx; }

private:
    std::vector<Waypoint> m_wayPoints;
    int m_curIdx = 0;
    Platform::Vector2 m_cur;
};

}  // namespace Velmora
