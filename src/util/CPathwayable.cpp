/*
 * Moves a point along a chain of segments, one of which is current. Moving steps that segment and
 * changes the index at its end, while GetNearestPoint and SetProgress choose the current segment
 * by position. m_cur is refreshed only by Moving or SetCur, so it keeps its old value after Reset
 * or SetProgress.
 */
#include "util/CPathwayable.h"

#include "platform/Log.h"
#include "util/MathExtensions.h"

namespace Velmora {

CPathwayable::CPathwayable(std::span<const Platform::Vector2> points, float speed) {
    if (points.size() < 2) {
        Platform::Log::Warning("CPathwayable: a path needs at least two points");
        return;
    }
    // The size check above keeps this unsigned subtraction from wrapping round.
    m_wayPoints.reserve(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        m_wayPoints.emplace_back(points[i], points[i + 1], speed);
}

bool CPathwayable::Moving(float dt, bool isBackwards) {
    if (m_wayPoints.empty()) return false;
    Waypoint& segment = m_wayPoints[static_cast<std::size_t>(m_curIdx)];
    const bool moving = segment.Moving(dt, isBackwards);
    // Copied before the index can change, so the call that finishes a segment still reports that
    // segment's point.
    m_cur = segment.Cur();
    if (moving) return true;
    const int last = static_cast<int>(m_wayPoints.size()) - 1;
    if (!isBackwards && m_curIdx == last) return false;
    if (isBackwards && m_curIdx == 0) return false;
    m_curIdx = MathExtensions::Clamp(m_curIdx + (isBackwards ? -1 : 1), 0, last);
    return true;
}

void CPathwayable::Reset() {
    m_curIdx = 0;
    for (Waypoint& segment : m_wayPoints) segment.Reset();
}

Waypoint* CPathwayable::GetNearestPoint(Platform::Vector2 pos) {
    if (m_wayPoints.empty()) return nullptr;
    std::size_t nearest = 0;
    float nearestDistance = Platform::Vector2::Distance(pos, m_wayPoints[0].Mid());
    for (std::size_t i = 1; i < m_wayPoints.size(); ++i) {
        const float distance = Platform::Vector2::Distance(pos, m_wayPoints[i].Mid());
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    m_curIdx = static_cast<int>(nearest);
    return &m_wayPoints[nearest];
}

void CPathwayable::SetProgress(Platform::Vector2 pos) {
    // Reset comes first because it sets the index to 0, which would discard the segment chosen
    // next.
    Reset();
    Waypoint* segment = GetNearestPoint(pos);
    if (!segment) return;
    const float length = Platform::Vector2::Distance(segment->Min(), segment->Max());
    // Every point of a zero-length segment is its start.
    const float fraction = length > 0.0f ? Platform::Vector2::Distance(pos, segment->Min()) / length : 0.0f;
    // The fraction uses straight distance from Min: on a segment from (0,0) to (10,0), position
    // (3,4) is 5 away and gives 0.5.
    segment->SetProgress(MathExtensions::Clamp(fraction, 0.0f, 1.0f));
}

}  // namespace Velmora
