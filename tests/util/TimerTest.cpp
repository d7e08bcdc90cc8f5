/*
 * Exercises a timer that counts up. TimerData holds the period, the elapsed time and a multiplier;
 * Timer copies it and adds each step times the multiplier. UpdateTimer returns true until the
 * elapsed time exceeds the period, and AddTime takes elapsed time away again.
 */
#include "util/Timer.h"

#include <gtest/gtest.h>

#include "util/TimerData.h"

namespace Velmora::Chrono {
namespace {

TEST(TimerDataTest, Constructors) {
    TimerData plain(2.0f);
    EXPECT_EQ(plain.Max(), 2.0f);
    EXPECT_EQ(plain.Cur(), 0.0f);
    EXPECT_EQ(plain.Multiplier(), 1.0f);

    TimerData scaled(2.0f, 0.5f);
    EXPECT_EQ(scaled.Cur(), 0.0f);
    EXPECT_EQ(scaled.Multiplier(), 0.5f);

    // Elapsed time is part of the data, so a copy continues from 1.25 rather than from 0.
    scaled.SetCur(1.25f);
    TimerData copy(scaled);
    EXPECT_EQ(copy.Max(), 2.0f);
    EXPECT_EQ(copy.Cur(), 1.25f);
    EXPECT_EQ(copy.Multiplier(), 0.5f);
}

TEST(TimerTest, RunsUntilTimePassesMax) {
    Timer timer(1);
    EXPECT_TRUE(timer.UpdateTimer(0.5f));
    EXPECT_TRUE(timer.UpdateTimer(0.5f));  // exactly at Max is still running
    EXPECT_EQ(timer.GetCurrentTime(), 1.0f);
    EXPECT_EQ(timer.GetDeltaTime(), 0.0f);
    EXPECT_FALSE(timer.UpdateTimer(0.5f));
    // Nothing stops an expired timer: it keeps counting and keeps reporting false.
    EXPECT_FALSE(timer.UpdateTimer(0.5f));
    EXPECT_EQ(timer.GetCurrentTime(), 2.0f);
    // The remaining time is period minus elapsed, 1 - 2 = -1, and the percentage is 2 / 1; neither
    // is limited once the timer has expired.
    EXPECT_EQ(timer.GetDeltaTime(), -1.0f);
    EXPECT_EQ(timer.GetPercentage(), 2.0f);
}

TEST(TimerTest, MultiplierScalesEveryStep) {
    TimerData data(1.0f, 0.25f);
    Timer timer(data);
    // Each step is 0.5 * 0.25, which a float holds exactly, so the sum meets the period without
    // rounding and only the ninth step passes it.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(timer.UpdateTimer(0.5f));  // 8 * 0.125 = 1
    EXPECT_FALSE(timer.UpdateTimer(0.5f));
}

TEST(TimerTest, KeepsItsOwnCopyOfTheData) {
    TimerData data(1.0f);
    Timer timer(data);
    data.SetMax(100.0f);
    data.SetCur(50.0f);
    EXPECT_EQ(timer.GetCurrentTime(), 0.0f);
    EXPECT_TRUE(timer.UpdateTimer(1.0f));
    // 1.1 is past the copied period of 1; had the timer followed data, it would still be running
    // towards 100.
    EXPECT_FALSE(timer.UpdateTimer(0.1f));
}

TEST(TimerTest, AddTimeRewindsWithinThePeriod) {
    struct Case {
        float elapsed;
        float added;
        float expected;
    };
    // The result is elapsed minus added, held between 0 and the period: 0.2 - 0.3 gives 0, and 1.5
    // - 0.25 = 1.25 gives 1. A negative amount moves the timer forward, so 0.5 + 2 also stops at
    // 1.
    const Case cases[] = {
        {0.2f, 0.3f, 0.0f},                          // never before the start
        {0.75f, 0.25f, 0.5f},  {1.5f, 0.25f, 1.0f},  // an expired timer comes back to at most its period
        {0.5f, -0.25f, 0.75f}, {0.5f, -2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.elapsed) + " + " + std::to_string(c.added));
        Timer timer(1.0f);
        timer.UpdateTimer(c.elapsed);
        timer.AddTime(c.added);
        EXPECT_FLOAT_EQ(timer.GetCurrentTime(), c.expected);
    }
}

TEST(TimerTest, ResetAndPercentage) {
    Timer timer(4.0f);
    timer.UpdateTimer(1.0f);
    EXPECT_EQ(timer.GetPercentage(), 0.25f);
    EXPECT_EQ(timer.GetDeltaTime(), 3.0f);
    timer.Reset();
    EXPECT_EQ(timer.GetCurrentTime(), 0.0f);
    EXPECT_EQ(timer.GetPercentage(), 0.0f);
}

TEST(TimerTest, ZeroPeriodIsCompleteAtOnce) {
    Timer timer(0.0f);
    // Elapsed over period would be 0 / 0, which is NaN, so a zero period needs its own answer.
    EXPECT_EQ(timer.GetPercentage(), 1.0f);
    EXPECT_TRUE(timer.UpdateTimer(0.0f));
    EXPECT_FALSE(timer.UpdateTimer(0.01f));
}

}  // namespace
}  // namespace Velmora::Chrono
