/*
 * Checks easing curves against values worked out independently of the code under test. Most checks
 * go through CEasings::GetEasing, which picks a curve by its Easing value; the sinusoidal and
 * elastic curves and a few edge cases call the curve functions directly. One table, kCurves, feeds
 * both the value test and the test that fixes each curve's number and name. The remaining tests
 * cover exact end points, joins between pieces, and inputs outside 0 to 1.
 */
#include "tween/CEasings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tween/Easing.h"
#include "tween/Easings.h"

namespace Velmora::Tween {
namespace {

constexpr float kTolerance = 1e-6f;

// Keep these roots above kCurves: objects at namespace scope in one source file are initialised in
// order of definition, and the table reads them.
const double kSqrt2 = std::sqrt(2.0);
const double kSqrt3 = std::sqrt(3.0);
const double kSqrt7 = std::sqrt(7.0);
const double kSqrt15 = std::sqrt(15.0);

// The number and name are spelled out beside the enumerator, so reordering or renaming Easing
// makes a row disagree with itself.
struct CurveCase {
    Easing easing;
    int number;
    const char* name;
    double expected[5];  // at k = 0, 0.25, 0.5, 0.75, 1
};

// Worked out by hand from the curve definitions: exact binary fractions where they exist,
// closed forms in double precision otherwise. Back uses s = 1.70158 and s2 = 1.70158 * 1.525.
const CurveCase kCurves[] = {
    {Easing::Linear, 0, "Linear", {0, 0.25, 0.5, 0.75, 1}},
    {Easing::InQuad, 1, "InQuad", {0, 0.0625, 0.25, 0.5625, 1}},
    {Easing::OutQuad, 2, "OutQuad", {0, 0.4375, 0.75, 0.9375, 1}},
    {Easing::InOutQuad, 3, "InOutQuad", {0, 0.125, 0.5, 0.875, 1}},
    {Easing::InCubic, 4, "InCubic", {0, 0.015625, 0.125, 0.421875, 1}},
    {Easing::OutCubic, 5, "OutCubic", {0, 0.578125, 0.875, 0.984375, 1}},
    {Easing::InOutCubic, 6, "InOutCubic", {0, 0.0625, 0.5, 0.9375, 1}},
    {Easing::InQuart, 7, "InQuart", {0, 0.00390625, 0.0625, 0.31640625, 1}},
    {Easing::OutQuart, 8, "OutQuart", {0, 0.68359375, 0.9375, 0.99609375, 1}},
    {Easing::InOutQuart, 9, "InOutQuart", {0, 0.03125, 0.5, 0.96875, 1}},
    // 1024^(k-1) = 2^(10k-10): 2^-7.5, 2^-5, 2^-2.5.
    {Easing::InExpo, 10, "InExpo", {0, 1.0 / (128 * kSqrt2), 0.03125, 1.0 / (4 * kSqrt2), 1}},
    {Easing::OutExpo, 11, "OutExpo", {0, 1 - 1.0 / (4 * kSqrt2), 0.96875, 1 - 1.0 / (128 * kSqrt2), 1}},
    {Easing::InOutExpo, 12, "InOutExpo", {0, 0.015625, 0.5, 0.984375, 1}},
    {Easing::InCirc, 13, "InCirc", {0, 1 - kSqrt15 / 4, 1 - kSqrt3 / 2, 1 - kSqrt7 / 4, 1}},
    {Easing::OutCirc, 14, "OutCirc", {0, kSqrt7 / 4, kSqrt3 / 2, kSqrt15 / 4, 1}},
    {Easing::InOutCirc, 15, "InOutCirc", {0, (1 - kSqrt3 / 2) / 2, 0.5, (1 + kSqrt3 / 2) / 2, 1}},
    {Easing::InQuint, 16, "InQuint", {0, 0.0009765625, 0.03125, 0.2373046875, 1}},
    {Easing::OutQuint, 17, "OutQuint", {0, 0.7626953125, 0.96875, 0.9990234375, 1}},
    {Easing::InOutQuint, 18, "InOutQuint", {0, 0.015625, 0.5, 0.984375, 1}},
    // Bounce.Out(0.25) = 121/16 * 1/16; Out(0.5) = 1/64 + 3/4; Out(0.75) = 9/256 + 15/16.
    {Easing::InBounce, 19, "InBounce", {0, 0.02734375, 0.234375, 0.52734375, 1}},
    {Easing::OutBounce, 20, "OutBounce", {0, 0.47265625, 0.765625, 0.97265625, 1}},
    {Easing::InOutBounce, 21, "InOutBounce", {0, 0.1171875, 0.5, 0.8828125, 1}},
    {Easing::InBack, 22, "InBack", {0, -0.0641365625, -0.0876975, 0.1825903125, 1}},
    {Easing::OutBack, 23, "OutBack", {0, 0.8174096875, 1.0876975, 1.0641365625, 1}},
    {Easing::InOutBack, 24, "InOutBack", {0, -0.09968184375, 0.5, 1.09968184375, 1}},
};

// Same order as the columns of CurveCase::expected. All five are exact in binary, so the inputs
// add no rounding error.
const float kInputs[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

TEST(EasingTest, EveryCurveMatchesHandComputedValues) {
    // Without this count, a deleted row would simply go untested, as the loop covers only what the
    // table holds.
    ASSERT_EQ(std::size(kCurves), 25u);
    for (const CurveCase& c : kCurves) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(kInputs[i]));
            EXPECT_NEAR(CEasings::GetEasing(kInputs[i], c.easing), c.expected[i], kTolerance);
        }
    }
}

TEST(EasingTest, NumbersAndNamesAreFixed) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.easing), c.number);
        EXPECT_EQ(Platform::EnumName(c.easing), c.name);
        EXPECT_EQ(Platform::EnumFromName<Easing>(c.name), c.easing);
        // An empty optional compares unequal to a value, so a failed lookup shows up as a
        // mismatch.
        EXPECT_EQ(Platform::EnumFromNumber<Easing>(c.number), c.easing);
    }
    // 25 is the first number after the last row, so giving it to a new curve fails here until the
    // table is extended.
    EXPECT_EQ(Platform::EnumFromNumber<Easing>(25), std::nullopt);
}

TEST(EasingTest, LinearAndUnknownNumbersReturnInputUnchanged) {
    const int numbers[] = {0, 25, -1, 1000};
    // One input lies below 0 and one above 1, so clamping would be noticed as well as a wrong
    // curve.
    const float inputs[] = {0.3f, -0.5f, 1.7f};
    for (int n : numbers) {
        for (float t : inputs) {
            SCOPED_TRACE(std::to_string(n) + " at " + std::to_string(t));
            EXPECT_EQ(CEasings::GetEasing(t, static_cast<Easing>(n)), t);
        }
    }
}

TEST(EasingTest, SpotValuesAtTheSplitsAndOvershoots) {
    EXPECT_FLOAT_EQ(CEasings::GetEasing(0.5f, Easing::InOutQuad), 0.5f);
    EXPECT_FLOAT_EQ(CEasings::GetEasing(0.25f, Easing::InOutCubic), 0.0625f);
    EXPECT_FLOAT_EQ(CEasings::GetEasing(0.75f, Easing::InOutQuart), 0.96875f);
    EXPECT_NEAR(CEasings::GetEasing(0.5f, Easing::OutBack), 1.0876975f, kTolerance);
    EXPECT_GT(CEasings::GetEasing(0.5f, Easing::OutBack), 1.0f);
    // InBack is k * k * ((s + 1) * k - s), negative until k = s / (s + 1), about 0.63; at 0.3 it
    // is about -0.08.
    EXPECT_LT(CEasings::GetEasing(0.3f, Easing::InBack), 0.0f);
}

TEST(EasingTest, ExponentialEndsArePinnedExactly) {
    // Without the special cases these would be 2^-10 and 1 - 2^-10.
    EXPECT_EQ(CEasings::GetEasing(0.0f, Easing::InExpo), 0.0f);
    EXPECT_EQ(CEasings::GetEasing(1.0f, Easing::OutExpo), 1.0f);
    EXPECT_EQ(CEasings::GetEasing(1.0f, Easing::InExpo), 1.0f);
    EXPECT_EQ(CEasings::GetEasing(0.0f, Easing::InOutExpo), 0.0f);
    EXPECT_EQ(CEasings::GetEasing(1.0f, Easing::InOutExpo), 1.0f);
    // Away from the ends the curves are not pinned.
    EXPECT_NEAR(CEasings::GetEasing(0.0f, Easing::OutExpo), 0.0f, kTolerance);
    // Just inside the start the value is 2^-9.99, about 0.00098, so a pin reaching too far would
    // return 0 and fail. A result this small needs a tighter bound than kTolerance.
    EXPECT_NEAR(Exponential::In(1e-3f), std::pow(1024.0, 1e-3 - 1), 1e-9);
    EXPECT_NEAR(Exponential::Out(0.999f), 1 - std::pow(2.0, -9.99), 1e-6);
}

// In the table In(k) = 1 - Out(1 - k), for example 1 - 0.97265625 = 0.02734375, so In(0) is
// exactly 0 only if Out(1) is exactly 1.
TEST(EasingTest, BounceEndsLandOnWholeValues) {
    EXPECT_EQ(CEasings::GetEasing(1.0f, Easing::OutBounce), 1.0f);
    EXPECT_EQ(CEasings::GetEasing(0.0f, Easing::InBounce), 0.0f);
    EXPECT_EQ(CEasings::GetEasing(1.0f, Easing::InOutBounce), 1.0f);
}

TEST(EasingTest, BounceOutIsContinuousAcrossItsBreaks) {
    // Each arc ends where the next begins: 1, 1, 1 at 1/2.75, 2/2.75, 2.5/2.75.
    const float breaks[] = {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f};
    for (float b : breaks) {
        SCOPED_TRACE(b);
        // nextafter gives the largest float below the break, so this line and the next sample both
        // sides of the join.
        EXPECT_NEAR(Bounce::Out(std::nextafter(b, 0.0f)), 1.0f, 1e-5f);
        EXPECT_NEAR(Bounce::Out(b), 1.0f, 1e-5f);
    }
}

TEST(EasingTest, OutsideTheUnitRangeValuesAreReturnedAsComputed) {
    EXPECT_FLOAT_EQ(CEasings::GetEasing(2.0f, Easing::InQuad), 4.0f);
    EXPECT_FLOAT_EQ(CEasings::GetEasing(-1.0f, Easing::InCubic), -1.0f);
    EXPECT_FLOAT_EQ(CEasings::GetEasing(2.0f, Easing::OutQuad), 0.0f);
    // InCirc takes the square root of 1 - k * k, here -3. NaN equals nothing, itself included, so
    // isnan is needed.
    EXPECT_TRUE(std::isnan(CEasings::GetEasing(2.0f, Easing::InCirc)));
}

TEST(EasingTest, SinusoidalCurves) {
    struct Case {
        float k;
        double in, out, inOut;
    };
    const Case cases[] = {
        {0.0f, 0, 0, 0},
        {0.5f, 1 - kSqrt2 / 2, kSqrt2 / 2, 0.5},
        {0.25f, 1 - std::cos(std::numbers::pi / 8), std::sin(std::numbers::pi / 8), (1 - kSqrt2 / 2) / 2},
        {1.0f, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_NEAR(Sinusoidal::In(c.k), c.in, kTolerance);
        EXPECT_NEAR(Sinusoidal::Out(c.k), c.out, kTolerance);
        EXPECT_NEAR(Sinusoidal::InOut(c.k), c.inOut, kTolerance);
    }
}

TEST(EasingTest, ElasticCurves) {
    // sin((x - 0.1) * 2pi / 0.4) = sin(5pi (x - 0.1)): at these inputs it is 0 or +-sqrt(2)/2,
    // and 2^(+-2.5) * sqrt(2)/2 is a power of two.
    struct Case {
        float k;
        double in, out;
    };
    // Out(k) = 1 - In(1 - k) links the columns: In(0.75) = -2^-2.5 * sqrt(2)/2 = -0.125, hence
    // Out(0.25) = 1.125.
    const Case cases[] = {
        {0.25f, 0.00390625, 1.125},
        {0.5f, 0, 1},
        {0.75f, -0.125, 0.99609375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_NEAR(Elastic::In(c.k), c.in, kTolerance);
        EXPECT_NEAR(Elastic::Out(c.k), c.out, kTolerance);
    }
    // Unpinned, the formula would give -2^-10 at 0 instead of 0, so these ends are compared
    // exactly.
    EXPECT_EQ(Elastic::In(0.0f), 0.0f);
    EXPECT_EQ(Elastic::In(1.0f), 1.0f);
    EXPECT_EQ(Elastic::Out(0.0f), 0.0f);
    EXPECT_EQ(Elastic::Out(1.0f), 1.0f);
    // InOut has no pinned ends: at 0 and 1 the phase is sin(5.5pi) = -1 and sin(4.5pi) = 1.
    EXPECT_NEAR(Elastic::InOut(0.0f), -0.00048828125, 1e-7);
    // The excess is 2^-11. Floats just above 1 are about 1.2e-7 apart, so this tolerance admits
    // only the exact value.
    EXPECT_NEAR(Elastic::InOut(1.0f), 1.00048828125, 1e-7);
    EXPECT_NEAR(Elastic::InOut(0.5f), 0.5, kTolerance);
}

TEST(EasingTest, BackConstants) {
    EXPECT_FLOAT_EQ(Back::s, 1.70158f);
    // s2 is the larger overshoot used by InOutBack: at k = 0.25 it gives 0.5 * 0.25 * ((s2 + 1) *
    // 0.5 - s2) = -0.09968184375, the value in kCurves.
    EXPECT_FLOAT_EQ(Back::s2, 1.70158f * 1.525f);
}

}  // namespace
}  // namespace Velmora::Tween
