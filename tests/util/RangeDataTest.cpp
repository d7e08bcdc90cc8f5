/*
 * Pins down RangeData, a pair of floats whose limits, 0 to 1000 with max not below min, are
 * applied late. Construction stores the ends as given; an explicit Clamp or the first GetRand then
 * corrects them in place and sets the flag that HasClamped reads. Several tests rely on that
 * order, checking the raw ends first and the corrected ones after a draw.
 */
#include "util/RangeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Guid.h"
#include "support/FieldNames.h"

namespace Velmora {
namespace {

using Velmora::Testing::FieldNames;

TEST(RangeDataTest, ConstructorsStoreUnclampedValues) {
    RangeData fixed(2.5f);
    EXPECT_EQ(fixed.m_min, 2.5f);
    EXPECT_EQ(fixed.m_max, 2.5f);
    RangeData reversed(5.0f, 2.0f);
    EXPECT_EQ(reversed.m_min, 5.0f);
    EXPECT_EQ(reversed.m_max, 2.0f);
    EXPECT_FALSE(reversed.HasClamped());
}

TEST(RangeDataTest, ClampBringsTheRangeIntoBounds) {
    struct Case {
        float min, max;
        float clampedMin, clampedMax;
    };
    const Case cases[] = {
        {5, 2, 5, 5},         // max may not fall below min
        {-3, 2000, 0, 1000},  // both ends bounded
        {0.5f, 1.5f, 0.5f, 1.5f},
        {1200, 1300, 1000, 1000},
        {-1, -0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ", " + std::to_string(c.max));
        RangeData range(c.min, c.max);
        range.Clamp();
        EXPECT_EQ(range.m_min, c.clampedMin);
        EXPECT_EQ(range.m_max, c.clampedMax);
        // The flag says that Clamp has run, not that it changed something: {0.5, 1.5} keeps both
        // ends and still reports true.
        EXPECT_TRUE(range.HasClamped());
    }
}

TEST(RangeDataTest, ClampRunsOnlyOnce) {
    RangeData range(0.0f, 1.0f);
    range.Clamp();
    // Writing the ends directly does not reset the flag, so the second Clamp returns without
    // touching values that are now out of bounds.
    range.m_min = -50.0f;
    range.m_max = 5000.0f;
    range.Clamp();
    EXPECT_EQ(range.m_min, -50.0f);
    EXPECT_EQ(range.m_max, 5000.0f);
}

TEST(RangeDataTest, ReversedRangeAlwaysDrawsItsMin) {
    RangeData range(5.0f, 2.0f);
    // The first draw clamps 5..2 to 5..5, and equal ends leave one possible result.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(range.GetRand(), 5.0f);
    EXPECT_EQ(range.m_max, 5.0f);
}

TEST(RangeDataTest, DrawsStayInsideTheClampedRange) {
    RangeData range(-3.0f, 2000.0f);
    // Both start values lie outside 0 to 1000, so the first draw replaces them.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 500; ++i) {
        const float v = range.GetRand();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1000.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // 500 uniform draws over [0, 1000] spread well beyond a tenth at each end.
    EXPECT_LT(lowest, 100.0f);
    // The chance that 500 draws all miss the top tenth is 0.9 to the power 500, about 1e-23, so an
    // unseeded run does not fail by bad luck.
    EXPECT_GT(highest, 900.0f);
}

TEST(RangeDataTest, EqualEndsReturnMaxWithoutDrawing) {
    // One float step apart is approximately equal; a draw would give the lower end.
    const float upper = std::nextafter(0.25f, 1.0f);
    RangeData range(0.25f, upper);
    EXPECT_EQ(range.GetRand(), upper);
}

TEST(RangeDataTest, DrawsAreReproducibleUnderASeed) {
    RangeData range(1.0f, 3.0f);
    Platform::Guid::SeedAll(7);
    const float first = range.GetRand();
    const float second = range.GetRand();
    // The same seed must replay both draws in order.
    Platform::Guid::SeedAll(7);
    EXPECT_EQ(range.GetRand(), first);
    EXPECT_EQ(range.GetRand(), second);
    Platform::Guid::UnseedAll();
    EXPECT_NE(first, second);  // each draw has its own generator
}

TEST(RangeDataTest, CopiesAreIndependentValues) {
    RangeData original(-3.0f, 2000.0f);
    RangeData copy = original;
    copy.Clamp();
    EXPECT_EQ(original.m_min, -3.0f);
    EXPECT_FALSE(original.HasClamped());
}

TEST(RangeDataTest, AuthoredFieldsInOrder) {
    RangeData range;
    FieldNames fields;
    range.Fields(fields);
    EXPECT_EQ(fields.names, (std::vector<std::string>{"m_min", "m_max"}));
}

}  // namespace
}  // namespace Velmora
