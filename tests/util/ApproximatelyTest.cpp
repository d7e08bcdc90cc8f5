/*
 * Checks a float comparison whose tolerance grows with the size of the values, about a millionth
 * of them, and shrinks to a few denormal steps around zero.
 */
#include "util/Approximately.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Velmora {
namespace {

TEST(ApproximatelyTest, RelativeToleranceWithATinyFloor) {
    const float denormMin = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true},         {1.0f, 1.0000005f, true},    {1.0f, 1.000002f, false},
        {1e6f, 1e6f + 0.5f, true},  // a millionth of a million
        {1e6f, 1e6f + 2.0f, false}, {-3.0f, -3.0000005f, true},  {0.0f, 0.0f, true},
        {0.0f, -0.0f, true},        {0.0f, denormMin * 7, true}, {0.0f, denormMin * 9, false},
        {0.0f, 1e-7f, false},       {1.0f, -1.0f, false},        {std::nanf(""), std::nanf(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(Approximately(c.a, c.b), c.expected);
        // The swapped call requires symmetry, so the tolerance may not depend on which argument
        // comes first. NaN is unequal even to itself.
        EXPECT_EQ(Approximately(c.b, c.a), c.expected);
    }
}

}  // namespace
}  // namespace Velmora
