/*
 * Exercises a bounded counter with a current count, a maximum and a start value that Reset returns
 * to. Add and Remove report whether they moved the count, while SetCur can push it past the
 * maximum. The cases cover both limits, what a copy takes as its start, and the counter's use as a
 * repeating interval.
 */
#include "util/CapacityData.h"

#include <gtest/gtest.h>

#include <climits>

namespace Velmora {
namespace {

TEST(CapacityDataTest, ConstructorsSetCountAndStart) {
    CapacityData empty(3);
    EXPECT_EQ(empty.Max(), 3);
    EXPECT_EQ(empty.Cur(), 0);

    CapacityData started(5, 2);
    EXPECT_EQ(started.Max(), 5);
    EXPECT_EQ(started.Cur(), 2);
    // Moves away from the start so that Reset has something to undo: 4 goes back to 2, not to 0.
    started.SetCur(4);
    started.Reset();
    EXPECT_EQ(started.Cur(), 2);
}

TEST(CapacityDataTest, CopyStartsFromTheOtherCurrentCount) {
    CapacityData original(5, 1);
    original.Add();
    original.Add();  // Cur 3, start 1
    CapacityData copy(original);
    EXPECT_EQ(copy.Max(), 5);
    EXPECT_EQ(copy.Cur(), 3);
    copy.SetCur(0);
    copy.Reset();
    EXPECT_EQ(copy.Cur(), 3);  // not the original's start of 1

    CapacityData assigned(9);
    assigned = original;
    assigned.SetCur(0);
    assigned.Reset();
    EXPECT_EQ(assigned.Cur(), 3);
    EXPECT_EQ(assigned.Max(), 5);
}

TEST(CapacityDataTest, AddStopsAtMax) {
    CapacityData counter(3);
    EXPECT_FALSE(counter.IsAny());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(counter.IsFull());
        EXPECT_TRUE(counter.Add());
        EXPECT_EQ(counter.Cur(), i);
        EXPECT_TRUE(counter.IsAny());
    }
    EXPECT_TRUE(counter.IsFull());
    EXPECT_FALSE(counter.Add());
    EXPECT_EQ(counter.Cur(), 3);
}

TEST(CapacityDataTest, RemoveStopsAtZero) {
    CapacityData counter(3, 2);
    EXPECT_TRUE(counter.Remove());
    EXPECT_EQ(counter.Cur(), 1);
    EXPECT_TRUE(counter.Remove());
    EXPECT_EQ(counter.Cur(), 0);
    EXPECT_FALSE(counter.Remove());
    EXPECT_EQ(counter.Cur(), 0);

    counter.SetCur(-4);
    // With a negative count there is nothing to take, and the count reads 0 afterwards.
    EXPECT_FALSE(counter.Remove());
    EXPECT_EQ(counter.Cur(), 0);
}

TEST(CapacityDataTest, CountAboveMaxIsNeverFullAndKeepsCounting) {
    CapacityData counter(3);
    counter.SetCur(5);
    // Full means equal to the maximum, so 5 of 3 is not full and Add goes on to 6.
    EXPECT_FALSE(counter.IsFull());
    EXPECT_TRUE(counter.Add());
    EXPECT_EQ(counter.Cur(), 6);

    counter.SetCur(INT_MAX);
    EXPECT_FALSE(counter.Add());  // saturates instead of wrapping
    EXPECT_EQ(counter.Cur(), INT_MAX);
}

TEST(CapacityDataTest, IntervalCounterActsOnEveryFourthCallWithMaxThree) {
    CapacityData interval(3, 0);
    std::vector<int> actedOn;
    for (int call = 1; call <= 12; ++call) {
        // Three calls fill the counter and the next one finds it full, so the period is the
        // maximum plus one.
        if (interval.IsFull()) {
            interval.Reset();
            actedOn.push_back(call);
        } else {
            interval.Add();
        }
    }
    EXPECT_EQ(actedOn, (std::vector<int>{4, 8, 12}));
}

}  // namespace
}  // namespace Velmora
