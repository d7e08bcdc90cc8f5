/*
 * Checks that float-to-integer casts clamp to the target type's range and turn NaN into 0. A table
 * of doubles with expected truncated and rounded results drives one parameterized test, which also
 * casts each value again as a float. A separate test covers narrower, wider and unsigned targets
 * and use at compile time.
 */
#include "platform/SaturatingCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace Velmora::Platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kLowest = std::numeric_limits<int>::lowest();

struct IntCase {
    const char* name;
    double value;
    int truncated;
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    int rounded;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IntCase.
void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.name;
}

const IntCase kIntCases[] = {
    {"Zero", 0.0, 0, 0},
    {"PositiveFraction", 2.5, 2, 3},
    {"NegativeFraction", -2.5, -2, -3},
    {"JustBelowOne", 0.999, 0, 1},
    {"LargestInt", 2147483647.0, kMax, kMax},
    {"LargestIntAndAHalf", 2147483647.5, kMax, kMax},
    {"TwoToThe31", 2147483648.0, kMax, kMax},
    {"LowestInt", -2147483648.0, kLowest, kLowest},
    {"LowestIntAndAHalf", -2147483648.5, kLowest, kLowest},
    {"BelowLowestInt", -2147483649.0, kLowest, kLowest},
    {"TenBillion", 1e10, kMax, kMax},
    {"MinusTenBillion", -1e10, kLowest, kLowest},
    {"Infinity", kInf, kMax, kMax},
    {"MinusInfinity", -kInf, kLowest, kLowest},
    {"NaN", kNaN, 0, 0},
};

class SaturatingCastIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(SaturatingCastIntTest, FromDoubleAndFromFloat) {
    const IntCase& c = GetParam();
    EXPECT_EQ(SaturatingCast::Truncate<int>(c.value), c.truncated);
    EXPECT_EQ(SaturatingCast::Round<int>(c.value), c.rounded);
    // As a float the value may move to a neighbour; within the range it then casts plainly.
    const float f = static_cast<float>(c.value);
    // A plain cast outside the range of int is undefined, so it runs only when this holds.
    // 2147483647.0 becomes 2147483648.0f, fails the test and expects kMax; NaN fails both
    // comparisons and expects 0.
    const bool fits = f > -2147483648.0f && f < 2147483648.0f;
    EXPECT_EQ(SaturatingCast::Truncate<int>(f), fits ? static_cast<int>(f) : c.truncated);
}

// The names become part of the test names, so they must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Values, SaturatingCastIntTest, ::testing::ValuesIn(kIntCases),
                         [](const ::testing::TestParamInfo<IntCase>& info) { return info.param.name; });

TEST(SaturatingCastTest, OtherIntegerTypesHoldTheirOwnRanges) {
    EXPECT_EQ(SaturatingCast::Truncate<std::uint8_t>(300.0f), 255);
    EXPECT_EQ(SaturatingCast::Truncate<std::uint8_t>(-3.0f), 0);
    EXPECT_EQ(SaturatingCast::Truncate<std::uint8_t>(254.9f), 254);
    EXPECT_EQ(SaturatingCast::Round<std::uint8_t>(254.5f), 255);
    EXPECT_EQ(SaturatingCast::Truncate<std::int64_t>(1e30f), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SaturatingCast::Truncate<std::int64_t>(-1e30), std::numeric_limits<std::int64_t>::lowest());
    EXPECT_EQ(SaturatingCast::Truncate<std::int64_t>(-9223372036854775808.0),
              std::numeric_limits<std::int64_t>::lowest());
    // 2^53 + 1 has no double of its own; the literal itself already rounds to 9007199254740992
    // before the cast.
    EXPECT_EQ(SaturatingCast::Truncate<std::int64_t>(9007199254740993.0), 9007199254740992);
    EXPECT_EQ(SaturatingCast::Truncate<unsigned>(4294967295.0), 4294967295u);
    EXPECT_EQ(SaturatingCast::Truncate<unsigned>(4294967296.0), 4294967295u);
    EXPECT_EQ(SaturatingCast::Truncate<unsigned>(kNaN), 0u);
    static_assert(SaturatingCast::Truncate<int>(1e10) == 2147483647, "usable in constant expressions");
}

}  // namespace
}  // namespace Velmora::Platform
