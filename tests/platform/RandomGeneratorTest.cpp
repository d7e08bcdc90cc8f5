/*
 * Checks the ranges, repeatability and seeding of RandomGenerator. Most tests draw many values
 * from a fixed seed, so a result is the same on each run, and check both that no value leaves the
 * range and that the draws reach its ends. The last test goes through Guid, whose seed is global
 * state and has to be reset afterwards.
 */
#include "platform/RandomGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/Guid.h"

namespace Velmora::Platform {
namespace {

// The upper bound is exclusive, so the last value to expect is max - 1. For {7, 8} that is 7
// itself, and one draw satisfies both flags. The cases next to INT_MIN and INT_MAX catch
// arithmetic that leaves the int range.
TEST(RandomGeneratorTest, IntRangeStaysInHalfOpenRangeAndReachesBothEnds) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {
        {0, 10}, {-5, 5}, {7, 8}, {-3, -1}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}, {-1, 1},
    };
    RandomGenerator rng(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        bool sawMin = false;
        bool sawLast = false;
        for (int i = 0; i < 5000; ++i) {
            int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            sawMin = sawMin || v == c.min;
            sawLast = sawLast || v == c.max - 1;
        }
        EXPECT_TRUE(sawMin);
        EXPECT_TRUE(sawLast);
    }
}

// The width INT_MAX - INT_MIN is 4294967295, which does not fit in an int. Seeing both signs shows
// that the range did not collapse to one side.
TEST(RandomGeneratorTest, WholeIntRangeDoesNotOverflow) {
    RandomGenerator rng(5);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        int v = rng.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative = sawNegative || v < 0;
        sawPositive = sawPositive || v > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

// When max is not above min the result is min; the bounds are not swapped.
TEST(RandomGeneratorTest, EmptyRangeReturnsMin) {
    RandomGenerator rng(1);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 3), 5);
    EXPECT_EQ(rng.Range(-2, -7), -2);
    EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(rng.Range(2.5f, 1.0f), 2.5f);
}

// Unlike the int version, max itself is allowed here.
TEST(RandomGeneratorTest, FloatRangeStaysWithinClosedRange) {
    struct Case {
        float min;
        float max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-10.0f, 10.0f}, {100.0f, 100.5f}, {-3.0f, -2.0f}};
    RandomGenerator rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        // Both start at the opposite end, so the first draw already replaces them or equals them.
        float low = c.max;
        float high = c.min;
        for (int i = 0; i < 5000; ++i) {
            float v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // Spread over the range, not stuck in one corner of it.
        const float span = c.max - c.min;
        // For {-10, 10} the span is 20, so some draw must come within 0.2 of each end.
        EXPECT_LT(low, c.min + span * 0.01f);
        EXPECT_GT(high, c.max - span * 0.01f);
    }
}

TEST(RandomGeneratorTest, NextDoubleIsInUnitInterval) {
    RandomGenerator rng(3);
    double sum = 0;
    for (int i = 0; i < 5000; ++i) {
        double v = rng.NextDouble();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        sum += v;
    }
    EXPECT_NEAR(sum / 5000, 0.5, 0.05);
}

TEST(RandomGeneratorTest, SameSeedGivesSameSequence) {
    // Takes the generator by value and mixes all four kinds of draw, so the sequences must agree
    // across methods too.
    auto draw = [](RandomGenerator rng) {
        std::vector<double> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(rng.Range(0, 1000));
            values.push_back(rng.Range(-1.0f, 1.0f));
            values.push_back(rng.NextDouble());
            values.push_back(rng.NextUInt());
        }
        return values;
    };
    EXPECT_EQ(draw(RandomGenerator(123)), draw(RandomGenerator(123)));
    EXPECT_EQ(draw(RandomGenerator(-123)), draw(RandomGenerator(-123)));
    EXPECT_NE(draw(RandomGenerator(123)), draw(RandomGenerator(124)));
}

TEST(RandomGeneratorTest, GeneratorsFromNewGuidFollowTheGuidSeed) {
    auto firstDraws = [] {
        std::vector<std::uint32_t> values;
        for (int g = 0; g < 3; ++g) values.push_back(RandomGenerator::FromNewGuid().NextUInt());
        return values;
    };
    Guid::SeedAll(77);
    auto a = firstDraws();
    Guid::SeedAll(77);
    auto b = firstDraws();
    // Undone before the checks, so that later tests do not run on seeded GUIDs.
    Guid::UnseedAll();
    EXPECT_EQ(a, b);
    // Each new generator comes from a new GUID, so they do not repeat one another.
    EXPECT_NE(a[0], a[1]);
}

}  // namespace
}  // namespace Velmora::Platform
