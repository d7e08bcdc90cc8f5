/*
 * Checks Waypoint, which moves a point along a straight segment. Progress runs from 0 at Min to 1
 * at Max; Moving advances it by time times speed, sets Cur from it and returns whether the point
 * is still under way.
 */
#include "util/Waypoint.h"

#include <gtest/gtest.h>

namespace Velmora {
namespace {

using Platform::Vector2;

TEST(WaypointTest, ConstructionLeavesCurAtOrigin) {
    Waypoint segment({10, 20}, {30, 60}, 1.0f);
    EXPECT_EQ(segment.Min(), Vector2(10, 20));
    EXPECT_EQ(segment.Max(), Vector2(30, 60));
    EXPECT_EQ(segment.Mid(), Vector2(20, 40));
    EXPECT_EQ(segment.Progress(), 0.0f);
    // Cur is not placed on the segment by the constructor; Reset puts it at Min.
    EXPECT_EQ(segment.Cur(), Vector2(0, 0));
    segment.Reset();
    EXPECT_EQ(segment.Cur(), Vector2(10, 20));
}

TEST(WaypointTest, ForwardsAtSpeedOneCrossesInOneSecond) {
    Waypoint segment({0, 0}, {100, 50}, 1.0f);
    EXPECT_TRUE(segment.Moving(0.5f, false));
    EXPECT_EQ(segment.Cur(), Vector2(50, 25));
    EXPECT_EQ(segment.Progress(), 0.5f);
    EXPECT_TRUE(segment.Moving(0.5f, false));  // exactly at the end still moves
    EXPECT_EQ(segment.Cur(), Vector2(100, 50));
    EXPECT_FALSE(segment.Moving(0.5f, false));
    EXPECT_EQ(segment.Cur(), Vector2(100, 50));
    EXPECT_EQ(segment.Progress(), 1.0f);
}

TEST(WaypointTest, OvershootingStepStopsAtTheEnd) {
    Waypoint segment({0, 0}, {100, 0}, 1.0f);
    EXPECT_TRUE(segment.Moving(0.75f, false));
    // 0.75 + 0.5 would be 1.25. Progress is capped at 1 and Cur still lands on the end, although
    // the call returns false.
    EXPECT_FALSE(segment.Moving(0.5f, false));
    EXPECT_EQ(segment.Cur(), Vector2(100, 0));
    EXPECT_EQ(segment.Progress(), 1.0f);
}

TEST(WaypointTest, SpeedIsProgressPerSecondWhateverTheLength) {
    Waypoint segment({0, 0}, {1000, 0}, 4.0f);
    EXPECT_TRUE(segment.Moving(0.125f, false));
    // 0.125 s * 4 = 0.5, with the length of 1000 playing no part.
    EXPECT_EQ(segment.Progress(), 0.5f);
    EXPECT_EQ(segment.Cur(), Vector2(500, 0));
}

TEST(WaypointTest, BackwardsIsTwiceAsFast) {
    Waypoint segment({0, 0}, {100, 0}, 1.0f);
    segment.SetProgress(1.0f);
    // 0.25 s * speed 1 * 2 takes progress from 1 to 0.5. The two ends differ: reaching exactly 1
    // forwards returns true, reaching exactly 0 backwards returns false.
    EXPECT_TRUE(segment.Moving(0.25f, true));
    EXPECT_EQ(segment.Progress(), 0.5f);
    EXPECT_EQ(segment.Cur(), Vector2(50, 0));
    EXPECT_FALSE(segment.Moving(0.25f, true));  // progress 0 is the start: no longer moving
    EXPECT_EQ(segment.Cur(), Vector2(0, 0));
    EXPECT_FALSE(segment.Moving(0.25f, true));
    EXPECT_EQ(segment.Progress(), 0.0f);
}

TEST(WaypointTest, ResetReturnsToTheStart) {
    Waypoint segment({5, 5}, {15, 5}, 1.0f);
    segment.Moving(0.5f, false);
    segment.Reset();
    EXPECT_EQ(segment.Cur(), Vector2(5, 5));
    EXPECT_EQ(segment.Progress(), 0.0f);
}

}  // namespace
}  // namespace Velmora
