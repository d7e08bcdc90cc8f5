/*
 * Pins down the numeric helpers, mostly with tables of inputs and expected results whose rows are
 * named by SCOPED_TRACE when they fail. Clamping, nearest points, angles, rounding and time text
 * are compared with fixed values, with the edge rows fixing ties, bounds and signs. The random
 * helpers are checked by properties such as range and distinctness, or by seeding the Guid source
 * twice with one number and replaying the draws. That seeding outlives a single call, so the tests
 * that use it end it with UnseedAll.
 */
#include "util/MathExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/Guid.h"
#include "platform/Log.h"

namespace Velmora {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;

TEST(MathExtensionsTest, ClampInts) {
    struct Case {
        int val, lower, upper, expected;
    };
    const Case cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 10, 0}, {10, 0, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.val);
        EXPECT_EQ(MathExtensions::Clamp(c.val, c.lower, c.upper), c.expected);
    }
}

TEST(MathExtensionsTest, ClampFloatsAndOtherComparables) {
    EXPECT_EQ(MathExtensions::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    EXPECT_EQ(MathExtensions::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(MathExtensions::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    // NaN must come out as the lower bound. Two plain < tests would both be false for it and let
    // the NaN through.
    EXPECT_EQ(MathExtensions::Clamp(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(MathExtensions::Clamp(std::numeric_limits<float>::infinity(), 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(MathExtensions::Clamp(std::string("m"), std::string("a"), std::string("k")), "k");
    // Lower wins when the bounds are crossed, as the first test decides.
    EXPECT_EQ(MathExtensions::Clamp(3, 5, 1), 5);
    // 7 is not below the lower bound 5, so the second test runs and finds it above 1.
    EXPECT_EQ(MathExtensions::Clamp(7, 5, 1), 1);
}

TEST(MathExtensionsTest, NearestPoint) {
    struct FloatCase {
        float candidate;
        std::vector<float> list;
        float expected;
    };
    // 2.5 is 0.5 away from both 2 and 3, so list order settles it. For -10 the distances are 15, 7
    // and 10, which picks -3.
    const FloatCase floats[] = {
        {2.4f, {1, 2, 3}, 2}, {2.5f, {1, 2, 3}, 2},  // a tie keeps the earliest
        {2.5f, {3, 2, 1}, 3}, {-10, {5, -3, 0}, -3}, {7, {7}, 7},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.candidate);
        EXPECT_EQ(MathExtensions::GetNearestPointf(c.candidate, c.list), c.expected);
    }

    struct IntCase {
        int candidate;
        std::vector<int> list;
        int expected;
    };
    // INT_MAX - INT_MIN is 4294967295. Wrapped to 32 bits it would be -1, and INT_MIN would look
    // nearer than 0, so the distance needs a wider type.
    const IntCase ints[] = {
        {5, {7, 3}, 7},
        {5, {3, 7}, 3},
        {INT_MAX, {INT_MIN, 0}, 0},  // differences wider than an int
        {INT_MIN, {INT_MAX, -1}, -1},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.candidate);
        EXPECT_EQ(MathExtensions::GetNearestPointi(c.candidate, c.list), c.expected);
    }
}

TEST(MathExtensionsTest, NearestPointOfAnEmptyListWarnsAndGivesTheCandidate) {
    LogCapture log;
    EXPECT_EQ(MathExtensions::GetNearestPointf(1.5f, {}), 1.5f);
    EXPECT_EQ(MathExtensions::GetNearestPointi(4, {}), 4);
    // One warning from the float version and one from the int version.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(MathExtensionsTest, AngleBetween) {
    struct Case {
        float x, y, offset, expected;
    };
    // Degrees run counter-clockwise from the positive x axis, and the offset is added before
    // wrapping. (0, -1) is -90, so with offset -100 it is -190 + 360 = 170, while offset 400 comes
    // back to 40.
    const Case cases[] = {
        {1, 0, 0, 0},       {0, 1, 0, 90},     {-1, 0, 0, 180}, {0, -1, 0, 270},
        {1, 1, 0, 45},      {-1, -1, 0, 225},  {0, 1, 45, 135}, {1, 0, 400, 40},
        {0, -1, -100, 170}, {1, 0, -450, -90},  // one +360 only: a large negative offset stays negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + " + " + std::to_string(c.offset));
        EXPECT_NEAR(MathExtensions::AngleBetween(c.x, c.y, c.offset), c.expected, 1e-4f);
    }
}

TEST(MathExtensionsTest, ClampAngle) {
    struct Case {
        float angle, min, max, expected;
    };
    // The angle is wrapped first and clamped second: -30 becomes 330, which in [0, 90] gives 90
    // and not 0. Wrapping takes off one turn at most, so 720 ends at 360 and not at 0, and 360
    // itself stays.
    const Case cases[] = {
        {-30, 0, 360, 330}, {400, 0, 360, 40}, {370, 0, 20, 10},   {-30, 0, 90, 90},
        {720, 0, 360, 360}, {45, 90, 180, 90}, {360, 0, 360, 360}, {200, 0, 180, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(MathExtensions::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

TEST(MathExtensionsTest, FlipAndIsWithin) {
    EXPECT_EQ(MathExtensions::Flip(5), -5);
    EXPECT_EQ(MathExtensions::Flip(-5), 5);
    EXPECT_EQ(MathExtensions::Flip(0), 0);
    // INT_MIN has no positive counterpart in an int, so it is expected back unchanged.
    EXPECT_EQ(MathExtensions::Flip(INT_MIN), INT_MIN);

    EXPECT_TRUE(MathExtensions::IsWithin(5, 0, 10));
    EXPECT_TRUE(MathExtensions::IsWithin(0, 0, 10));
    EXPECT_TRUE(MathExtensions::IsWithin(10, 0, 10));
    EXPECT_FALSE(MathExtensions::IsWithin(11, 0, 10));
    EXPECT_FALSE(MathExtensions::IsWithin(-1, 0, 10));
    EXPECT_TRUE(MathExtensions::IsWithin(0.5f, 0.0f, 1.0f));
    EXPECT_FALSE(MathExtensions::IsWithin(1.01f, 0.0f, 1.0f));
}

// A half goes to the even neighbour: 0.125f gives 12.5, then 12, then 0.12, while 0.135f gives
// 13.5, then 14, then 0.14. Rounding halves away from zero would break the first of these.
TEST(MathExtensionsTest, RoundToTwoDecimalsHalvesToEven) {
    struct Case {
        float value;
        float expected;
    };
    // The product by 100 is a float: 1.005f, 0.005f, 0.015f and 0.025f all land on halves.
    const Case cases[] = {
        {0.125f, 0.12f},   {0.135f, 0.14f},   {1.005f, 1.0f},    {0.005f, 0.0f},    {0.015f, 0.02f},
        {0.025f, 0.02f},   {-0.125f, -0.12f}, {12.345f, 12.34f}, {-2.675f, -2.68f}, {1.995f, 2.0f},
        {3.14159f, 3.14f}, {0.129f, 0.13f},   {2.5f, 2.5f},      {0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MathExtensions::Round(c.value), c.expected);
    }
}

TEST(MathExtensionsTest, SecToStringDropsWholeHours) {
    struct Case {
        int sec;
        const char* expected;
    };
    // Minutes are taken modulo 60 and not padded; seconds have two digits. 3725 is 1 h 2 min 5 s
    // and gives "2:05". For -65 the division gives -1 and the remainder -5.
    const Case cases[] = {
        {3725, "2:05"},  {59, "0:59"},   {0, "0:00"},     {60, "1:00"},    {605, "10:05"},
        {3599, "59:59"}, {3600, "0:00"}, {7199, "59:59"}, {-65, "-1:-05"},  // remainders keep the sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sec);
        EXPECT_EQ(MathExtensions::SecToString(c.sec), c.expected);
    }
}

TEST(MathExtensionsTest, GetRandomValue) {
    const std::vector<int> values = MathExtensions::GetRandomValue(0, 10, 200);
    ASSERT_EQ(values.size(), 200u);
    std::set<int> seen;
    for (int v : values) {
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    EXPECT_GT(seen.size(), 5u);  // 200 uniform draws over ten values

    EXPECT_TRUE(MathExtensions::GetRandomValue(0, 10, 0).empty());
    EXPECT_TRUE(MathExtensions::GetRandomValue(0, 10, -3).empty());
    // With min equal to max, this version returns min for each slot; the unique version below
    // returns nothing and warns.
    EXPECT_EQ(MathExtensions::GetRandomValue(5, 5, 3), (std::vector<int>{5, 5, 5}));
}

TEST(MathExtensionsTest, UniqueRandomValuesAvoidTheExceptions) {
    const std::vector<int> exceptions = {2, 3};
    // The draws are unseeded, so many runs give a forbidden or repeated value the chance to show
    // up.
    for (int run = 0; run < 50; ++run) {
        const std::vector<int> values = MathExtensions::GetUniqueRandomValue(0, 10, 3, exceptions);
        ASSERT_EQ(values.size(), 3u);
        ASSERT_EQ(std::set<int>(values.begin(), values.end()).size(), 3u);
        for (int v : values) {
            ASSERT_GE(v, 0);
            ASSERT_LT(v, 10);
            ASSERT_NE(v, 2);
            ASSERT_NE(v, 3);
        }
    }
}

TEST(MathExtensionsTest, UniqueRandomValuesComeInDrawOrder) {
    Platform::Guid::SeedAll(1234);
    // Leaving out 1 keeps five candidates in [0, 6) for four slots, so the replay loop below can
    // finish.
    const std::vector<int> values = MathExtensions::GetUniqueRandomValue(0, 6, 4, std::vector<int>{1});
    // The same generator, replayed: first appearances, skipping the exception.
    Platform::Guid::SeedAll(1234);
    Platform::RandomGenerator replay = MathExtensions::GetRandom();
    Platform::Guid::UnseedAll();
    std::vector<int> expected;
    while (expected.size() < 4) {
        // A rejected draw still uses up a step of the generator, so the replay must discard it
        // here and not pick from a filtered list.
        const int v = replay.Range(0, 6);
        if (v != 1 && std::find(expected.begin(), expected.end(), v) == expected.end()) expected.push_back(v);
    }
    EXPECT_EQ(values, expected);
}

TEST(MathExtensionsTest, UniqueRandomValuesWhenTooFewExist) {
    struct Case {
        const char* name;
        int min, max, count;
        std::vector<int> exceptions;
        std::size_t expectedSize;
        int expectedWarnings;
    };
    // The count is first cut to max, whatever min is, and a warning follows if fewer values than
    // that are available. For 0, 5, 8 the cut gives 5 and five exist, so it is silent; for 5, 8, 4
    // the count stays 4 but just 5, 6 and 7 exist, so it warns.
    const Case cases[] = {
        {"all ten", 0, 10, 10, {}, 10, 0},
        {"eight left outside the exceptions", 0, 10, 10, {2, 3}, 8, 1},
        {"exceptions outside the range do not count", 0, 4, 4, {-1, 4, 9}, 4, 0},
        {"repeated exceptions count once", 0, 4, 4, {1, 1}, 3, 1},
        {"count capped at max", 0, 5, 8, {}, 5, 0},
        {"only three in the range", 5, 8, 4, {}, 3, 1},
        {"negative max caps the count below zero", -10, -2, 3, {}, 0, 0},
        {"nothing asked", 0, 10, 0, {}, 0, 0},
        {"empty range", 5, 5, 2, {}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per row keeps warnings from earlier rows out of the count.
        LogCapture log;
        const std::vector<int> values =
            MathExtensions::GetUniqueRandomValue(c.min, c.max, c.count, c.exceptions);
        EXPECT_EQ(values.size(), c.expectedSize);
        EXPECT_EQ(std::set<int>(values.begin(), values.end()).size(), values.size());
        for (int v : values) {
            EXPECT_GE(v, c.min);
            EXPECT_LT(v, c.max);
            EXPECT_EQ(std::count(c.exceptions.begin(), c.exceptions.end(), v), 0);
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), c.expectedWarnings);
    }
}

TEST(MathExtensionsTest, UniqueRandomValueArrFillsMissingSlotsWithZero) {
    const std::vector<int> three = MathExtensions::GetUniqueRandomValueArr(0, 10, 3, std::vector<int>{2, 3});
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
    for (int v : three) {
        EXPECT_TRUE(v >= 0 && v < 10 && v != 2 && v != 3) << v;
    }

    LogCapture log;
    const std::vector<int> slots =
        MathExtensions::GetUniqueRandomValueArr(0, 10, 5, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7});
    ASSERT_EQ(slots.size(), 5u);
    // 8 and 9 are what the exceptions leave, and they may be drawn in either order, so the two
    // slots are compared as a set.
    EXPECT_EQ(std::set<int>(slots.begin(), slots.begin() + 2), (std::set<int>{8, 9}));
    // 0 is among the exceptions here, so a 0 in these slots can only be filler, not a drawn value.
    EXPECT_EQ(slots[2], 0);
    EXPECT_EQ(slots[3], 0);
    EXPECT_EQ(slots[4], 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    // More slots than max: the count is capped at max, the rest stay 0.
    const std::vector<int> capped = MathExtensions::GetUniqueRandomValueArr(0, 3, 5);
    ASSERT_EQ(capped.size(), 5u);
    // Unlike above, 0 can be drawn here, so the set check on the first three slots is what shows
    // that one 0 is a real value.
    EXPECT_EQ(std::set<int>(capped.begin(), capped.begin() + 3), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(capped[3], 0);
    EXPECT_EQ(capped[4], 0);

    EXPECT_TRUE(MathExtensions::GetUniqueRandomValueArr(0, 10, -1).empty());
}

TEST(MathExtensionsTest, GetRandomIsSeededFromNewGuids) {
    Platform::Guid::SeedAll(99);
    // Two calls under one seed take successive Guids and so give different generators. Reseeding
    // with the same number must bring back both values in the same order.
    const int first = MathExtensions::GetRandom().Range(0, 1 << 30);
    const int second = MathExtensions::GetRandom().Range(0, 1 << 30);
    Platform::Guid::SeedAll(99);
    EXPECT_EQ(MathExtensions::GetRandom().Range(0, 1 << 30), first);
    EXPECT_EQ(MathExtensions::GetRandom().Range(0, 1 << 30), second);
    Platform::Guid::UnseedAll();
    // With 2^30 possible values, equal results from two different generators would be about a one
    // in a billion chance.
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace Velmora
