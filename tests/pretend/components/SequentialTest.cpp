// PtdSequential in the "steps" fixture scene: three step objects (Bud, Leaf, Bloom) with real
// start (0.5 s) and done (0.25 s) tweens on their own objects.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SequenceSceneFixture.h"
#include "pretend/components/PtdSequential.h"

namespace Velmora::Pretend {
namespace {

using Platform::LogCapture;

// Drives a PtdSequential through its steps by sending it events and checking the index, the steps
// on screen and the tweens. A test opens the "steps" scene first, since the helpers look objects
// up in the open scene. Send moves the sequence, Step runs frames and Settle runs enough of them
// for the tweens to finish. A step left behind stays on screen while it still plays a tween, so
// what Shown returns depends on how many frames have run since the last event.
class SequentialTest : public Testing::SequenceSceneTest {
protected:
    PtdSequential& Flower() const { return *Comp<PtdSequential>("Flower"); }
    // The steps on screen, by name.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        // The fixed order of names makes the result comparable with a plain list, whatever order
        // the steps were shown in.
        for (const char* step : {"Bud", "Leaf", "Bloom"})
            if (Find(std::string("Canvas/Main/Flower/") + step)->ActiveSelf()) names.push_back(step);
        return names;
    }
    // Lets every tween finish.
    void Settle() { Step(8); }
};

// No frame is stepped after Open, so this is the state right after the scene starts: Bud's start
// tween is already playing and Leaf has played nothing.
TEST_F(SequentialTest, StartsOnTheFirstStepWithItsStartTween) {
    Open("steps");
    EXPECT_EQ(Flower().CurrentIndex(), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Bud"});
    EXPECT_TRUE(Comp<PtdObject>("Flower/Bud")->Tweener().IsTweenPlaying("tw_start"));
    EXPECT_FALSE(Comp<PtdObject>("Flower/Leaf")->Tweener().IsPlaying());
}

// Each case sends its events on a fresh scene; "wait" lets the tweens finish.
struct StepCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> events;
    // Runs from 0 to 3 for three steps: 3 means past the last step, where Bloom is still shown.
    int index;
    std::vector<std::string> shown;
    // How often flower/ev_last was heard over the whole case, so stepping back afterwards does not
    // lower it.
    int lastEvents;
};

// Without this GoogleTest prints a failing case as raw bytes. It has to be in the namespace of
// StepCase to be found.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class StepTable : public SequentialTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTable, MovesThroughTheSteps) {
    const StepCase& c = GetParam();
    Open("steps");
    for (const std::string& ev : c.events) {
        if (ev == "wait")
            Settle();
        else
            Send(ev);
    }
    // The step just left is hidden only after its tweens end; without these frames Shown could
    // still list it beside the new one.
    Settle();
    EXPECT_EQ(Flower().CurrentIndex(), c.index);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Heard().Count("flower/ev_last"), c.lastEvents);
}

// With waits between them, three ev_next take the index 0, 1, 2, 3, and the third sends the last
// event. A fourth and fifth leave the index at 3 and the count at 1. ev_prev from 3 goes to 2,
// which is Bloom again.
INSTANTIATE_TEST_SUITE_P(
    Events, StepTable,
    ::testing::Values(
        StepCase{"PrevAtTheFirstStepIsIgnored", {"ev_prev"}, 0, {"Bud"}, 0},
        // ev_next is also a previous filter: the next filters are tested first.
        StepCase{"NextShowsTheNextAndHidesThePrevious", {"ev_next"}, 1, {"Leaf"}, 0},
        StepCase{"ToTheLastStep", {"ev_next", "wait", "ev_next"}, 2, {"Bloom"}, 0},
        StepCase{"PastTheLastSendsTheLastEventAndKeepsItShown",
                 {"ev_next", "wait", "ev_next", "wait", "ev_next"},
                 3,
                 {"Bloom"},
                 1},
        StepCase{"NextPastTheEndIsIgnored",
                 {"ev_next", "wait", "ev_next", "wait", "ev_next", "wait", "ev_next", "wait", "ev_next"},
                 3,
                 {"Bloom"},
                 1},
        StepCase{"BackFromPastTheEnd",
                 {"ev_next", "wait", "ev_next", "wait", "ev_next", "wait", "ev_prev"},
                 2,
                 {"Bloom"},
                 1},
        StepCase{"BackOneStep", {"ev_next", "wait", "ev_next", "wait", "ev_prev"}, 1, {"Leaf"}, 0}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// There is no Settle after Open on purpose: Bud must still be in its start tween when ev_next adds
// its done tween, which gives the one state in which steps are ignored.
TEST_F(SequentialTest, StepsAreIgnoredOnlyWhileAStepPlaysBothTweens) {
    Open("steps");
    // Bud plays only its start tween: the step goes through.
    Send("ev_next");
    EXPECT_EQ(Flower().CurrentIndex(), 1);
    PtdObject& bud = *Comp<PtdObject>("Flower/Bud");
    ASSERT_TRUE(bud.Tweener().IsTweenPlaying("tw_start"));
    ASSERT_TRUE(bud.Tweener().IsTweenPlaying("tw_done"));
    EXPECT_TRUE(Flower().IsPlaying());
    Send("ev_next");
    Send("ev_prev");
    EXPECT_EQ(Flower().CurrentIndex(), 1) << "ignored while Bud comes in and leaves at once";

    // Bud's done tween (0.25 s) ends; its start tween (0.5 s) still runs, Leaf plays only its
    // start: nothing plays both.
    for (int i = 0; i < 10 && bud.Tweener().IsTweenPlaying("tw_done"); ++i) Step();
    EXPECT_TRUE(bud.Tweener().IsTweenPlaying("tw_start"));
    EXPECT_FALSE(bud.Tweener().IsTweenPlaying("tw_done"));
    EXPECT_FALSE(Flower().IsPlaying());
    EXPECT_TRUE(Find("Canvas/Main/Flower/Bud")->ActiveSelf()) << "hidden only once it plays nothing";
    Send("ev_next");
    EXPECT_EQ(Flower().CurrentIndex(), 2);
}

TEST_F(SequentialTest, ThePreviousStepIsHiddenOnceItsTweenerPlaysNothing) {
    Open("steps");
    // Lets Bud's start tween finish first, so that only its done tween can keep it on screen after
    // ev_next.
    Settle();
    Send("ev_next");
    PtdObject& bud = *Comp<PtdObject>("Flower/Bud");
    int framesShown = 0;
    while (bud.Tweener().IsPlaying() && framesShown < 20) {
        EXPECT_TRUE(bud.Object().ActiveSelf()) << "frame " << framesShown;
        Step();
        ++framesShown;
    }
    ASSERT_FALSE(bud.Tweener().IsPlaying());
    EXPECT_GE(framesShown, 2) << "its done tween ran";
    // Hiding may come one frame after the tweener stops, so the check waits for one more frame.
    Step();
    EXPECT_FALSE(bud.Object().ActiveSelf());
    EXPECT_EQ(Flower().Previous(), nullptr);
    EXPECT_FLOAT_EQ(bud.Object().Rect().LocalScale().x, 1.0f) << "its done tween ended";
}

TEST_F(SequentialTest, WithoutStepsItSaysSoAndDoesNothing) {
    // Must exist before Open, because the message is logged while the scene opens.
    LogCapture log;
    Open("steps");
    EXPECT_EQ(log.CountContaining("PtdSequential on Canvas/Main/Empty: has no steps (m_sequences)"), 1);
    Send("ev_next");
    Step(2);
    EXPECT_EQ(Heard().Count("empty/ev_empty_last"), 0);
    EXPECT_EQ(Comp<PtdSequential>("Empty")->CurrentIndex(), 0);
}

// Calls OnReceiveEvent directly to see its result: false when the event is not taken, true when it
// is. The refused event is not kept for later, as the index is 1 and not 2 after the second.
TEST_F(SequentialTest, InactiveItDoesNotStep) {
    Open("steps");
    Flower().SetIsActive(false);
    EXPECT_FALSE(Flower().OnReceiveEvent(BaseSenderEv("test", "ev_next"), EventScope::Global));
    EXPECT_EQ(Flower().CurrentIndex(), 0);
    Flower().SetIsActive(true);
    EXPECT_TRUE(Flower().OnReceiveEvent(BaseSenderEv("test", "ev_next"), EventScope::Global));
    EXPECT_EQ(Flower().CurrentIndex(), 1);
}

}  // namespace
}  // namespace Velmora::Pretend
