// Counters and random numbers in the "counting" fixture scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordSceneFixture.h"
#include "platform/Guid.h"
#include "pretend/PtdGameController.h"
#include "pretend/components/PtdCounter.h"
#include "pretend/components/PtdRandomNumber.h"

namespace Velmora::Pretend {
namespace {

using Platform::LogCapture;
using Testing::HeardEvent;

// Drives the counter and random number components of one fixture scene by sending events and
// reading back what they sent, while a few tests call the components directly. Open loads the
// scene, Send delivers an event, and Heard keeps a growing record that tests clear when they care
// only about what follows. CounterSaid and DiceSaid reduce that record to the event ids of one
// sender, in order. Log checks need the capture to exist before the scene opens.
class CountingTest : public Testing::RecordSceneTest {
protected:
    // The ids the counter sent, in order.
    std::vector<std::string> CounterSaid() const {
        std::vector<std::string> ids;
        for (const HeardEvent& h : Heard().heard)
            if (h.senderId == "counter") ids.push_back(h.eventId);
        return ids;
    }
    // Accepts two sender ids because the start event goes out under the scene object's name, Dice,
    // while the rolled events use dice.
    std::vector<std::string> DiceSaid() const {
        std::vector<std::string> ids;
        for (const HeardEvent& h : Heard().heard)
            if (h.senderId == "dice" || h.senderId == "Dice") ids.push_back(h.eventId);
        return ids;
    }
};

// The counter starts at 0 with a maximum of 3; each case sends its events on a fresh scene
// and lists what the counter said for the last one.
struct CounterCase {
    const char* name;
    // Sent one after another; count is checked after the last of them, while lastSaid covers only
    // the last one and is compared in order.
    std::vector<std::string> events;
    int count;
    std::vector<std::string> lastSaid;
};

// The fixture already derives from a GoogleTest base, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CounterTable : public CountingTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTable, CountsAndReports) {
    const CounterCase& c = GetParam();
    Open("counting");
    for (const std::string& ev : c.events) {
        // Clearing before each send leaves only the replies to the last event, and also drops
        // whatever opening the scene produced. For ev_add then ev_sub, the ev_count1 of the first
        // is wiped and ev_zero, ev_count0 remain.
        Heard().heard.clear();
        Send(ev);
    }
    EXPECT_EQ(Comp<PtdCounter>("Counter")->Current(), c.count);
    EXPECT_EQ(CounterSaid(), c.lastSaid);
}

// Two traces show the order of work. ev_sub then ev_five goes 0, -1, 5: the reset comes before the
// delta, otherwise the result would be 4. ev_five, ev_minus_two, ev_sub goes 5, 3, 2, and only the
// final 2 is below the maximum of 3, so ev_exceed is absent. The lambda turns each case name into
// part of the test name, so names must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Deltas, CounterTable,
    ::testing::Values(
        // Only the first matching delta filter counts (a later +100 on the same id does not).
        CounterCase{"FirstMatchingDeltaOnly", {"ev_add"}, 1, {"ev_count1"}},
        CounterCase{"NegativeDeltaBelowZeroHasNoBound", {"ev_sub", "ev_sub"}, -2, {"ev_count-2"}},
        CounterCase{"BackToZeroReportsZeroBeforeTheCount", {"ev_add", "ev_sub"}, 0, {"ev_zero", "ev_count0"}},
        CounterCase{"ResetFirstWithDeltaZeroReachesZero",
                    {"ev_add", "ev_add", "ev_reset"},
                    0,
                    {"ev_zero", "ev_count0"}},
        CounterCase{"ResetFirstThenDelta", {"ev_sub", "ev_five"}, 5, {"ev_exceed", "ev_count5"}},
        CounterCase{
            "ReachingTheMaximumExceeds", {"ev_add", "ev_add", "ev_add"}, 3, {"ev_exceed", "ev_count3"}},
        CounterCase{"EveryCountAtOrAboveTheMaximumExceedsAgain",
                    {"ev_add", "ev_add", "ev_add", "ev_add"},
                    4,
                    {"ev_exceed", "ev_count4"}},
        CounterCase{"DroppingBelowTheMaximumStops", {"ev_five", "ev_minus_two", "ev_sub"}, 2, {"ev_count2"}},
        CounterCase{"NewMaximumFromItsFilter", {"ev_setmax", "ev_add", "ev_add", "ev_add"}, 3, {"ev_count3"}},
        CounterCase{"NegativeMaximumFromItsFilterIsRefused", {"ev_badmax", "ev_add"}, 1, {"ev_count1"}},
        CounterCase{"UnrelatedEventChangesNothing", {"ev_add", "ev_unrelated"}, 1, {}}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

TEST_F(CountingTest, CounterReportsWhichFilterItReactedTo) {
    Open("counting");
    PtdCounter& counter = *Comp<PtdCounter>("Counter");
    EXPECT_TRUE(counter.OnReceiveEvent(BaseSenderEv("test", "ev_add"), EventScope::Global));
    // A match on a maximum filter also returns true, although it leaves the count alone. The final
    // count of 1 therefore comes from the first call only.
    EXPECT_TRUE(counter.OnReceiveEvent(BaseSenderEv("test", "ev_setmax"), EventScope::Global));
    EXPECT_FALSE(counter.OnReceiveEvent(BaseSenderEv("test", "ev_add"), EventScope::Sibling))
        << "wrong scope";
    EXPECT_FALSE(counter.OnReceiveEvent(BaseSenderEv("test", "ev_none"), EventScope::Global));
    counter.SetIsActive(false);
    EXPECT_FALSE(counter.OnReceiveEvent(BaseSenderEv("test", "ev_add"), EventScope::Global));
    EXPECT_EQ(counter.Current(), 1) << "inactive, it does not count";
}

TEST_F(CountingTest, CountStartsAfreshWhenTheSceneOpensAgain) {
    Open("counting");
    Send("ev_add");
    Send("ev_add");
    Open("counting");
    // Dropped so that CounterSaid shows only the reply to the next event. Had the count survived
    // reopening, that event would give 3 instead of 1.
    Heard().heard.clear();
    Send("ev_add");
    EXPECT_EQ(Comp<PtdCounter>("Counter")->Current(), 1);
    EXPECT_EQ(CounterSaid(), std::vector<std::string>{"ev_count1"});
}

TEST_F(CountingTest, NegativeMaximumIsReportedOnceAndNeverExceeds) {
    // Must be built before Open, because the expected messages are logged while the scene opens.
    LogCapture log;
    Open("counting");
    EXPECT_EQ(log.CountContaining("PtdCounter on Canvas/Main/BadCounter: m_maxCounter -1 is below zero"), 1);
    EXPECT_EQ(log.CountContaining("PtdCounter on Canvas/Main/Counter: m_maxEvs 1: m_max -2 is below zero"),
              1);
    // Both counters hear ev_add, so BadCounter stands at 3 with no exceed sent. After ev_setmax
    // the next ev_add takes it to 4, which gives exactly one exceed and shows that counting went
    // on while the maximum was invalid.
    for (int i = 0; i < 3; ++i) Send("ev_add");
    EXPECT_EQ(Heard().Count("bad/ev_bad_exceed"), 0) << "a maximum below zero would exceed on every count";
    // A valid maximum later puts it back to work; the scene kept running throughout.
    Send("ev_setmax");
    Send("ev_add");
    EXPECT_EQ(Heard().Count("bad/ev_bad_exceed"), 1);
    EXPECT_EQ(Comp<PtdCounter>("BadCounter")->Current(), 4);
}

TEST(RandomNumberTest, RangesAreInclusiveAndReversedRangesAreRead) {
    struct Case {
        int min, max, low, high;
    };
    // Each row is the range as passed, then the lowest and highest number expected, so {5, 2, 2,
    // 5} is the reversed one. The last two rows touch the limits of int, where computing max + 1
    // or min - 1 would overflow. The smallest int is written as -2147483647 - 1 because 2147483648
    // does not fit in an int literal.
    const std::vector<Case> cases = {{1, 3, 1, 3},
                                     {7, 7, 7, 7},
                                     {5, 2, 2, 5},
                                     {-2, 0, -2, 0},
                                     {2147483646, 2147483647, 2147483646, 2147483647},
                                     {-2147483647 - 1, -2147483647, -2147483647 - 1, -2147483647}};
    for (const Case& c : cases) {
        // One flag per possible number: 2 to 5 gives 5 - 2 + 1 = 4 flags. The widest range has
        // four numbers, so 400 draws make a missed one practically impossible if they are evenly
        // spread. A much wider row would need more draws.
        std::vector<bool> seen(static_cast<std::size_t>(c.high - c.low) + 1, false);
        for (int i = 0; i < 400; ++i) {
            const int n = PtdRandomNumber::GetRandom(c.min, c.max);
            ASSERT_GE(n, c.low) << c.min << ".." << c.max;
            ASSERT_LE(n, c.high) << c.min << ".." << c.max;
            // The fatal bounds checks above protect this index; a draw outside the range would
            // otherwise write outside the vector.
            seen[static_cast<std::size_t>(n - c.low)] = true;
        }
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_TRUE(seen[k]) << c.min << ".." << c.max << " never gave " << c.low + static_cast<int>(k);
    }
}

TEST_F(CountingTest, RandomEventsCarryTheNumberWithoutSeparator) {
    // Nothing is cleared after opening, because the start event is sent without any Send from the
    // test.
    Open("counting");
    // The start event is sent by the component's scene object, numbered 1..3.
    const std::vector<std::string> start = DiceSaid();
    ASSERT_EQ(start.size(), 1u);
    EXPECT_TRUE(start[0] == "ev_startrandom1" || start[0] == "ev_startrandom2" ||
                start[0] == "ev_startrandom3")
        << start[0];
    EXPECT_EQ(Heard().Count("Dice/" + start[0]), 1) << "sent by the scene object of the component";

    Heard().heard.clear();
    // With three evenly likely numbers, the chance that 60 rolls miss one is below one in a
    // billion, so the check that each appears is stable without a fixed seed.
    for (int i = 0; i < 60; ++i) Send("ev_roll");
    std::vector<std::string> rolled = DiceSaid();
    ASSERT_EQ(rolled.size(), 60u);
    for (const std::string& id : rolled)
        EXPECT_TRUE(id == "ev_rolled1" || id == "ev_rolled2" || id == "ev_rolled3") << id;
    for (const char* id : {"dice/ev_rolled1", "dice/ev_rolled2", "dice/ev_rolled3"})
        EXPECT_GT(Heard().Count(id), 0) << id << ": every number of the range comes up";

    Heard().heard.clear();
    Send("ev_seven");
    Send("ev_flip");
    rolled = DiceSaid();
    ASSERT_EQ(rolled.size(), 2u);
    // The underscore before 7 belongs to the configured id, since the number is appended directly,
    // as in ev_rolled1.
    EXPECT_EQ(rolled[0], "ev_seven_7");
    const std::string flip = rolled[1];
    // Any of 2 to 5 is accepted, the range that the scene gives reversed as 5 to 2.
    EXPECT_TRUE(flip == "ev_flip2" || flip == "ev_flip3" || flip == "ev_flip4" || flip == "ev_flip5") << flip;
}

TEST_F(CountingTest, SameSeedSameNumbers) {
    auto draw = [] {
        std::vector<int> numbers;
        for (int i = 0; i < 20; ++i) numbers.push_back(PtdRandomNumber::GetRandom(1, 1000));
        return numbers;
    };
    // Seeding goes through Guid, yet it also fixes the sequence GetRandom draws from. Reseeding
    // right before each draw matters, because the first run has already advanced the generator.
    // Twenty numbers from 1 to 1000 make an accidental match negligible.
    Platform::Guid::SeedAll(42);
    const std::vector<int> first = draw();
    Platform::Guid::SeedAll(42);
    EXPECT_EQ(draw(), first);
}

TEST_F(CountingTest, ReversedRangeIsWarnedAboutOnce) {
    LogCapture log;
    Open("counting");
    EXPECT_EQ(
        log.CountContaining("PtdRandomNumber on Canvas/Main/Dice: m_randomNumberEvs 1: m_minNumber is above "
                            "m_maxNumber (5 to 2)"),
        1);
}

}  // namespace
}  // namespace Velmora::Pretend
