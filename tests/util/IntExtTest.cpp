/*
 * Checks integer helpers: the power-of-two test and the largest power not above a value, which is
 * 0 for zero and negatives, plus a few shared numeric helpers.
 */
#include "util/IntExt.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace Velmora {
namespace {

TEST(IntExtTest, PowersOfTwo) {
    struct Case {
        int v;
        bool isPower;
        int prev;
    };
    const Case cases[] = {
        {100, false, 64},
        {64, true, 64},
        {1, true, 1},
        {0, false, 0},
        {2, true, 2},
        {3, false, 2},
        {65, false, 64},
        {-4, false, 0},
        {INT_MAX, false, 1 << 30},
        {1 << 30, true, 1 << 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(IntExt::IsPowerOfTwo(c.v), c.isPower);
        EXPECT_EQ(IntExt::PrevPowerOfTwo(c.v), c.prev);
    }
    // Bits decide, not the sign: -4 has many bits set and fails, INT_MIN has one and passes.
    EXPECT_TRUE(IntExt::IsPowerOfTwo(INT_MIN));  // a single set bit
}

TEST(IntExtTest, SharedHelpers) {
    EXPECT_EQ(IntExt::GetNearestPointi(6, std::vector<int>{1, 5, 8}), 5);
    EXPECT_EQ(IntExt::Flip(7), -7);
    EXPECT_TRUE(IntExt::IsWithin(3, 3, 3));
    EXPECT_FALSE(IntExt::IsWithin(4, 5, 9));
    // Whole hours are dropped: 3725 - 3600 = 125 seconds, which is 2:05.
    EXPECT_EQ(IntExt::SecToString(3725), "2:05");
}

}  // namespace
}  // namespace Velmora
