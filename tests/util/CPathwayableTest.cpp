/*
 * Tests movement along a path of straight segments built from consecutive points. Moving advances
 * or rewinds the current segment's progress between 0 and 1 and passes to the neighbouring segment
 * at its end, returning false when the path has no further to go. GetNearestPoint and SetProgress
 * jump to the segment whose middle is closest, and Reset starts over.
 */
#include "util/CPathwayable.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Log.h"

namespace Velmora {
namespace {

using Platform::Vector2;

// An L-shaped path: right 100, then up 100.
const std::vector<Vector2> kCorner = {{0, 0}, {100, 0}, {100, 100}};

TEST(CPathwayableTest, OneSegmentPerPairOfPoints) {
    CPathwayable path(kCorner, 2.0f);
    ASSERT_EQ(path.WayPoints().size(), 2u);
    EXPECT_EQ(path.WayPoints()[0].Min(), Vector2(0, 0));
    EXPECT_EQ(path.WayPoints()[0].Max(), Vector2(100, 0));
    EXPECT_EQ(path.WayPoints()[1].Min(), Vector2(100, 0));
    EXPECT_EQ(path.WayPoints()[1].Max(), Vector2(100, 100));
    EXPECT_EQ(path.WayPoints()[1].m_speed, 2.0f);
    EXPECT_EQ(path.CurIdx(), 0);
}

TEST(CPathwayableTest, ForwardsEndsOnlyWhenTheLastSegmentEnds) {
    CPathwayable path(kCorner, 1.0f);
    EXPECT_TRUE(path.Moving(0.75f, false));
    EXPECT_EQ(path.Cur(), Vector2(75, 0));
    // 0.75 + 0.5 overshoots the segment, and the surplus 0.25 is dropped: the second segment
    // starts at progress 0, not 0.25.
    EXPECT_TRUE(path.Moving(0.5f, false));  // the first segment ends: on to the second
    EXPECT_EQ(path.Cur(), Vector2(100, 0));
    EXPECT_EQ(path.CurIdx(), 1);
    EXPECT_TRUE(path.Moving(0.5f, false));
    EXPECT_EQ(path.Cur(), Vector2(100, 50));
    EXPECT_FALSE(path.Moving(0.75f, false));
    EXPECT_EQ(path.Cur(), Vector2(100, 100));
    EXPECT_EQ(path.CurIdx(), 1);
}

TEST(CPathwayableTest, BackwardsReturnsThroughEarlierSegments) {
    CPathwayable path(kCorner, 1.0f);
    while (path.Moving(0.5f, false)) {
    }
    ASSERT_EQ(path.CurIdx(), 1);
    // Going backwards covers twice the given amount: 0.25 takes the progress from 1 to 0.5.
    EXPECT_TRUE(path.Moving(0.25f, true));
    EXPECT_EQ(path.Cur(), Vector2(100, 50));
    EXPECT_TRUE(path.Moving(0.25f, true));  // the second segment is back at its start
    EXPECT_EQ(path.CurIdx(), 0);
    // The first segment kept its progress of 1 and runs back from its end.
    EXPECT_TRUE(path.Moving(0.25f, true));
    EXPECT_EQ(path.Cur(), Vector2(50, 0));
    EXPECT_FALSE(path.Moving(0.25f, true));
    EXPECT_EQ(path.Cur(), Vector2(0, 0));
    EXPECT_EQ(path.CurIdx(), 0);
}

TEST(CPathwayableTest, ResetRewindsEverySegment) {
    CPathwayable path(kCorner, 1.0f);
    // The first call finishes segment one and the second leaves segment two half done, so both
    // have progress for Reset to clear.
    path.Moving(1.5f, false);
    path.Moving(0.5f, false);
    path.Reset();
    EXPECT_EQ(path.CurIdx(), 0);
    for (const Waypoint& segment : path.WayPoints()) {
        EXPECT_EQ(segment.Progress(), 0.0f);
        EXPECT_EQ(segment.Cur(), segment.Min());
    }
}

TEST(CPathwayableTest, NearestSegmentByItsMiddle) {
    struct Case {
        Vector2 pos;
        int expected;
    };
    // Middles are (50, 0) and (100, 50).
    const Case cases[] = {
        {{0, 0}, 0},
        {{100, 100}, 1},
        {{100, 0}, 0},  // equally near both: the earlier one
        {{90, 30}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pos.x) + ", " + std::to_string(c.pos.y));
        CPathwayable path(kCorner, 1.0f);
        // A new path is already at index 0, so without this jump to segment 1 the index check
        // would pass even if the lookup changed nothing.
        if (c.expected == 0) path.GetNearestPoint({100, 100});  // start elsewhere
        Waypoint* nearest = path.GetNearestPoint(c.pos);
        ASSERT_NE(nearest, nullptr);
        EXPECT_EQ(nearest, &path.WayPoints()[static_cast<std::size_t>(c.expected)]);
        EXPECT_EQ(path.CurIdx(), c.expected);
    }
}

TEST(CPathwayableTest, SetProgressPlacesTheNearestSegment) {
    CPathwayable path(kCorner, 1.0f);
    path.Moving(0.7f, false);
    // The point is 25 from the second middle and about 90 from the first. Its progress is 75 /
    // 100, and the 0.7 made on the other segment is wiped.
    path.SetProgress({100, 75});
    EXPECT_EQ(path.CurIdx(), 1);
    EXPECT_EQ(path.WayPoints()[0].Progress(), 0.0f);
    EXPECT_FLOAT_EQ(path.WayPoints()[1].Progress(), 0.75f);
    // Landing on the end still returns true. It is overrunning the last segment, as in the
    // forwards test, that gives false.
    EXPECT_TRUE(path.Moving(0.25f, false));
    EXPECT_EQ(path.Cur(), Vector2(100, 100));

    // Off the path: the distance from the start, as a fraction of the length, clamped.
    path.SetProgress({40, 30});
    EXPECT_EQ(path.CurIdx(), 0);
    EXPECT_FLOAT_EQ(path.WayPoints()[0].Progress(), 0.5f);
    // Distance has no sign: 500 / 100 clamps to 1, so a point behind the start puts the segment at
    // its end.
    path.SetProgress({-500, 0});
    EXPECT_EQ(path.CurIdx(), 0);
    EXPECT_EQ(path.WayPoints()[0].Progress(), 1.0f);
}

TEST(CPathwayableTest, ZeroLengthSegmentTakesProgressZero) {
    const std::vector<Vector2> points = {{5, 5}, {5, 5}};
    CPathwayable path(points, 1.0f);
    // The point is 5 away from a segment of length 0, so dividing by the length must be avoided
    // and the progress set to 0.
    path.SetProgress({8, 9});
    EXPECT_EQ(path.WayPoints()[0].Progress(), 0.0f);
}

TEST(CPathwayableTest, FewerThanTwoPointsMakeAnEmptyPath) {
    for (std::size_t count : {0u, 1u}) {
        SCOPED_TRACE(count);
        // The capture has to exist before the path, because the warning is logged during
        // construction. The later calls on the empty path must cope without any segment: no
        // movement, a null nearest segment and a position of zero, not the lone point.
        Platform::LogCapture log;
        const std::vector<Vector2> points(count, Vector2(3, 4));
        CPathwayable path(points, 1.0f);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
        EXPECT_TRUE(path.WayPoints().empty());
        EXPECT_FALSE(path.Moving(0.1f, false));
        EXPECT_EQ(path.GetNearestPoint({0, 0}), nullptr);
        path.SetProgress({0, 0});
        path.Reset();
        EXPECT_EQ(path.Cur(), Vector2(0, 0));
    }
}

}  // namespace
}  // namespace Velmora
