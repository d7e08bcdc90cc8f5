/*
 * Drives single tweens by hand with fixed time steps and checks what they write to their target.
 * Start turns the step data into nodes with resolved start and end values; each UpdateTween then
 * spends its time on the current node, first on the delay, then on interpolation, and finally on a
 * step that lands on the end value. It returns false when nothing is left to play. The tests at
 * the end go below the typed tweens, to a CTween built from ready nodes, to the lerper that writes
 * into a carrier, and to one node alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/Image.h"
#include "platform/LayoutRect.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "tween/CTweenColor.h"
#include "tween/CTweenFade.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenNumber.h"
#include "tween/CTweenRotation.h"
#include "tween/CTweenScale.h"
#include "tween/TargetLayoutRect.h"
#include "tween/TweenLerpData.h"
#include "tween/TweenLerper.h"
#include "tween/TweenMoveData.h"

namespace Velmora::Tween {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using Platform::Vector2;
using Testing::MakeImageObject;

// What one UpdateTween call returned, together with the x position it left behind.
struct Step {
    bool running;
    float x;
};

class TweenCoreTest : public ::testing::Test {
protected:
    // The members depend on each other in this order: box is created in world, and rect and image
    // are references taken from box.
    Platform::World world;
    SceneObject* box = MakeImageObject(world, "Box");
    Platform::LayoutRect& rect = box->Rect();
    Platform::Image& image = *box->GetBehaviour<Platform::Image>();

    // Steps the tween at dt and records (result, anchored x) after each step.
    std::vector<Step> Run(ITween& tween, float dt, int steps) {
        std::vector<Step> out;
        for (int i = 0; i < steps; ++i) {
            bool running = tween.UpdateTween(dt);
            out.push_back({running, rect.AnchoredPosition().x});
        }
        return out;
    }
};

// x after each step; every step returns true except the last one when ends is set.
void ExpectSteps(const std::vector<Step>& got, const std::vector<float>& x, bool ends,
                 const std::string& label) {
    // The loop indexes both lists by the length of x, so a shorter recording has to stop here. The
    // assertion leaves only this helper, and the calling test goes on.
    ASSERT_EQ(got.size(), x.size()) << label;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // With ends set and eight values, steps 1 to 7 must return true and step 8 false. Without
        // it every step must return true.
        EXPECT_EQ(got[i].running, !(ends && i + 1 == x.size())) << label << " step " << i + 1;
        EXPECT_FLOAT_EQ(got[i].x, x[i]) << label << " step " << i + 1;
    }
}

TEST_F(TweenCoreTest, DelayMustPassStrictlyThenValuesMoveAndTheLastStepFinishes) {
    // A period has to be exceeded, not just reached. The interpolation reads 25, 50, 75 and 100 on
    // steps 4 to 7, and only step 8, at 1.25 s, goes past the 1 s period and returns false.
    CTweenMove move("tw_move", TargetType::Image, box,
                    {MoveData({100, 0}, 1.0f, TweenType::To, Easing::Linear, 0.5f)});
    move.Start();
    EXPECT_TRUE(move.IsPlaying());
    // Steps 1 to 3 are the delay (0.5 s must be passed strictly); the overshoot is dropped.
    ExpectSteps(Run(move, 0.25f, 8), {0, 0, 0, 25, 50, 75, 100, 100}, true, "delayed move");
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{100, 0}));
}

// One node from x = 0 to 100 over 1 s, Linear, stepped at 0.5 s.
struct LoopCase {
    const char* name;
    // The count gives the extra passes after the first one: 0 plays once, 2 plays three times, and
    // a negative count does not end.
    LoopData loop;
    // Expected x after each step. A pass takes four steps: the delay, 50, 100 and the finishing
    // step. Restart goes back to 0 in the next pass's delay step, while Yoyo stays at 100 there
    // and then runs backwards.
    std::vector<float> x;
    // False for the endless case, whose list simply stops in the middle of its third pass.
    bool ends;
};

TEST_F(TweenCoreTest, LoopTypesAndCounts) {
    const LoopCase cases[] = {
        {"once", LoopData(0, Loop::Restart), {0, 50, 100, 100}, true},
        {"yoyo count 0 plays once", LoopData(0, Loop::Yoyo), {0, 50, 100, 100}, true},
        {"restart count 1", LoopData(1, Loop::Restart), {0, 50, 100, 100, 0, 50, 100, 100}, true},
        {"restart count 2: three passes from the captured start",
         LoopData(2, Loop::Restart),
         {0, 50, 100, 100, 0, 50, 100, 100, 0, 50, 100, 100},
         true},
        {"yoyo count 1 ends at the start", LoopData(1, Loop::Yoyo), {0, 50, 100, 100, 100, 50, 0, 0}, true},
        {"endless yoyo turns again",
         LoopData(-1, Loop::Yoyo),
         {0, 50, 100, 100, 100, 50, 0, 0, 0, 50, 100},
         false},
    };
    for (const LoopCase& c : cases) {
        // Start captures the current position as the start of the pass, so without this reset the
        // next case would begin wherever the last one stopped.
        rect.SetAnchoredPosition({0, 0});
        CTweenMove move("tw_loop", TargetType::LayoutRect, box,
                        {MoveData({100, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f)}, c.loop);
        move.Start();
        ExpectSteps(Run(move, 0.5f, static_cast<int>(c.x.size())), c.x, c.ends, c.name);
    }
}

TEST_F(TweenCoreTest, NegativeLoopCountNeverEndsAndStopOrFastForwardDoNotCallBack) {
    for (bool fastForward : {false, true}) {
        rect.SetAnchoredPosition({0, 0});
        int calls = 0;
        CTweenMove move("tw_forever", TargetType::Image, box,
                        {MoveData({100, 0}, 0.3f, TweenType::To, Easing::Linear, 0.0f)},
                        LoopData(-3, Loop::Restart));
        // The same counter covers both ways of cutting the loop short; neither may count as a
        // completion.
        move.SetCompleteCallback([&calls] { ++calls; });
        move.Start();
        // 1000 steps of 0.1 s are many passes of a 0.3 s move, so a count of -3 being treated as a
        // finite number would show up here.
        for (int i = 0; i < 1000; ++i) ASSERT_TRUE(move.UpdateTween(0.1f)) << "step " << i;
        if (fastForward) {
            // An endless loop has no final pass, so fast-forwarding goes to the end value of the
            // node.
            move.FastForward();
            EXPECT_EQ(rect.AnchoredPosition(), (Vector2{100, 0}));
        } else {
            move.Stop();
        }
        EXPECT_FALSE(move.IsPlaying());
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(TweenCoreTest, StepChainsStartWhereThePreviousStepEnded) {
    rect.SetAnchoredPosition({5, 0});
    CTweenMove move("tw_by", TargetType::Image, box,
                    {MoveData({10, 0}, 1.0f, TweenType::By, Easing::Linear, 0.0f),
                     MoveData({10, 0}, 1.0f, TweenType::By, Easing::Linear, 0.0f),
                     MoveData({0, 50}, 1.0f, TweenType::To, Easing::Linear, 0.0f)});
    move.Start();
    // Start has already resolved the nodes, before any step is taken. By adds its offset to the
    // end of the previous node, 5 to 15 to 25, while To replaces that value, so the third node
    // runs from (25, 0) to (0, 50).
    const auto& nodes = move.Inner().Lerper().Nodes();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].m_start, (TweenValues{5, 0}));
    EXPECT_EQ(nodes[0].m_end, (TweenValues{15, 0}));
    EXPECT_EQ(nodes[1].m_start, (TweenValues{15, 0}));
    EXPECT_EQ(nodes[1].m_end, (TweenValues{25, 0}));
    EXPECT_EQ(nodes[2].m_start, (TweenValues{25, 0}));
    EXPECT_EQ(nodes[2].m_end, (TweenValues{0, 50}));
    // Each node: one delay step, two interpolation steps, one finishing step.
    ExpectSteps(Run(move, 0.5f, 12), {5, 10, 15, 15, 15, 20, 25, 25, 25, 12.5f, 0, 0}, true, "chain");
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, 50}));
}

TEST_F(TweenCoreTest, ZeroDurationStepsEndAtOnceWithTheirEndValues) {
    // Each of these nodes takes two steps: one passes the zero delay, the next goes straight to
    // the end value. That gives x = 0, 100, 100, 100, and y reaches 40 with the second node.
    CTweenMove move("tw_zero", TargetType::Image, box,
                    {MoveData({100, 0}, 0.0f, TweenType::To, Easing::InOutQuad, 0.0f),
                     MoveData({100, 40}, 0.0f, TweenType::To, Easing::Linear, 0.0f)});
    move.Start();
    ExpectSteps(Run(move, 0.1f, 4), {0, 100, 100, 100}, true, "zero");
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{100, 40}));

    // Even a zero frame time never divides by the zero period.
    rect.SetAnchoredPosition({0, 0});
    CTweenMove still("tw_zero_dt", TargetType::Image, box,
                     {MoveData({60, 0}, 0.0f, TweenType::To, Easing::Linear, 0.0f)});
    still.Start();
    EXPECT_TRUE(still.UpdateTween(0.1f));  // the delay of 0 has to pass
    // Elapsed time and period are both 0 here. The node still ends with its end value, although a
    // delay of 0 needs some time to pass first.
    EXPECT_FALSE(still.UpdateTween(0.0f));
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{60, 0}));
}

TEST_F(TweenCoreTest, EndlessZeroDurationLoopKeepsReturning) {
    CTweenMove move("tw_spin", TargetType::Image, box,
                    {MoveData({100, 0}, 0.0f, TweenType::To, Easing::Linear, 0.0f)},
                    LoopData(-1, Loop::Yoyo));
    move.Start();
    // Frame times alternate between 0 and 0.02 s, so the loop meets both frames that pass no time
    // and frames that overshoot the zero period. Each call has to return instead of running
    // through endless passes.
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(move.UpdateTween(0.0f + (i % 2) * 0.02f));
    const float x = rect.AnchoredPosition().x;
    // A node without duration has no values in between, so x can only be at one of the two ends.
    EXPECT_TRUE(x == 0.0f || x == 100.0f) << x;
}

TEST_F(TweenCoreTest, CompletionCallbackRunsOnEveryFalseResult) {
    int calls = 0;
    CTweenMove move("tw_cb", TargetType::Image, box,
                    {MoveData({10, 0}, 0.5f, TweenType::To, Easing::Linear, 0.0f)});
    move.SetCompleteCallback([&calls] { ++calls; });
    // A tween that has not been started has nothing to do and returns false, and that result alone
    // triggers the callback.
    EXPECT_FALSE(move.UpdateTween(0.5f));  // before any Play
    EXPECT_EQ(calls, 1);
    move.Start();
    // Three steps follow for the 0.5 s move: the delay, the full 0.5 s, and the one that exceeds
    // it. Only the last returns false and calls back.
    EXPECT_TRUE(move.UpdateTween(0.5f));
    EXPECT_TRUE(move.UpdateTween(0.5f));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(move.UpdateTween(0.5f));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(move.UpdateTween(0.5f));  // after the end as well
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenCoreTest, BuilderCallsChain) {
    int calls = 0;
    CTweenMove move(box, {100, 0}, 0.5f, Easing::Linear, TargetType::Image);
    EXPECT_EQ(move.TweenId(), "Box");  // no id given: the object's name
    // Each setter returns the tween itself. The callback may be attached after Start, because it
    // is looked at only when an update returns false.
    move.SetLoop(1, Loop::Yoyo).Start().SetCompleteCallback([&calls] { ++calls; });
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_EQ(move.LoopSetting().m_loopType, Loop::Yoyo);
    // Caps the loop so that a tween that fails to end makes the test fail instead of hanging. Two
    // passes of four steps are expected here.
    int steps = 0;
    while (move.UpdateTween(0.25f)) ASSERT_LT(++steps, 100);
    // The callback belongs to the whole tween, so the turn between the two passes does not count.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(TweenCoreTest, FastForwardAppliesTheLastStepEndAtOnce) {
    CTweenMove move("tw_ff", TargetType::Image, box,
                    {MoveData({10, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f),
                     MoveData({20, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f),
                     MoveData({30, 7}, 1.0f, TweenType::To, Easing::Linear, 0.0f)},
                    LoopData(3, Loop::Restart));
    move.Start();
    move.UpdateTween(0.5f);
    move.UpdateTween(0.5f);
    // The first node is only half done, and two more nodes and three repeats are still to come.
    // All of that is skipped, and the end of the last node is applied directly.
    move.FastForward();
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{30, 7}));
}

TEST_F(TweenCoreTest, PauseFreezesTimeAndResumeGoesOn) {
    CTweenMove move("tw_pause", TargetType::Image, box,
                    {MoveData({100, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f)});
    move.Start();
    move.UpdateTween(0.25f);
    move.UpdateTween(0.25f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 25);
    move.Inner().Pause();
    // Ten seconds pass during the pause, ten times the duration. Updates keep returning true, so
    // whoever steps the tween does not take it for finished.
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(move.UpdateTween(0.25f));
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 25);
    move.Inner().Resume();
    // The paused time is not counted: 0.25 s had been used before and this step makes it 0.5 s, so
    // x is 50.
    move.UpdateTween(0.25f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50);
}

TEST_F(TweenCoreTest, OvershootingCurvesAreClampedToTheEndValue) {
    // OutBack runs past its end and then comes back. The eased fraction is limited, so x reaches
    // 100 early and stays there until the time is up.
    CTweenMove move("tw_back", TargetType::Image, box,
                    {MoveData({100, 0}, 1.0f, TweenType::To, Easing::OutBack, 0.0f)});
    move.Start();
    float highest = 0;
    int stepsAtEnd = 0;
    for (int i = 0; i < 20; ++i) {  // 1 delay step, 19 of the 20 interpolation steps
        move.UpdateTween(0.05f);
        highest = std::max(highest, rect.AnchoredPosition().x);
        if (rect.AnchoredPosition().x == 100.0f) ++stepsAtEnd;
    }
    EXPECT_LE(highest, 100.0f);
    EXPECT_GT(stepsAtEnd, 3);  // reached early and held
    // Reaching the end value does not end the tween; only the elapsed time does.
    EXPECT_TRUE(move.IsPlaying());
}

TEST_F(TweenCoreTest, PlayingAgainRestartsFromWhereTheTargetIs) {
    CTweenMove move("tw_again", TargetType::Image, box,
                    {MoveData({10, 0}, 1.0f, TweenType::By, Easing::Linear, 0.0f)});
    move.Start();
    move.UpdateTween(0.5f);
    move.UpdateTween(0.5f);  // x = 5
    move.Start();
    // The start is read again from the target on each Start. The offset of 10 is added to the
    // current 5, which gives 15 and not the 10 that the first run was heading for.
    EXPECT_EQ(move.Inner().Lerper().Nodes()[0].m_start, (TweenValues{5, 0}));
    EXPECT_EQ(move.Inner().Lerper().Nodes()[0].m_end, (TweenValues{15, 0}));
}

TEST_F(TweenCoreTest, RotationStartsAboveHalfATurnAreTakenAsNegative) {
    rect.SetLocalRotation(350);
    CTweenRotation rotation(
        "tw_rot", TargetType::Image, box,
        {RotationData(20, TweenData(TweenType::By, Easing::Linear, std::make_shared<TimeData>(1.0f))),
         RotationData(200, TweenData(TweenType::To, Easing::Linear, std::make_shared<TimeData>(1.0f))),
         RotationData(10, TweenData(TweenType::By, Easing::Linear, std::make_shared<TimeData>(1.0f)))});
    rotation.Start();
    const auto& nodes = rotation.Inner().Lerper().Nodes();
    // 350 is taken as 350 - 360 = -10, so turning by 20 runs from -10 to 10. End values are kept
    // as given: the second node really ends at 200, and only when that becomes a start is it
    // turned into 200 - 360 = -160.
    EXPECT_EQ(nodes[0].m_start, (TweenValues{-10}));
    EXPECT_EQ(nodes[0].m_end, (TweenValues{10}));
    EXPECT_EQ(nodes[1].m_start, (TweenValues{10}));
    EXPECT_EQ(nodes[1].m_end, (TweenValues{200}));
    EXPECT_EQ(nodes[2].m_start, (TweenValues{-160}));  // 200 normalised again
    EXPECT_EQ(nodes[2].m_end, (TweenValues{-150}));
    rotation.UpdateTween(0.5f);
    rotation.UpdateTween(0.5f);
    EXPECT_FLOAT_EQ(rect.WorldRotation(), 0);  // half way from -10 to 10
}

TEST_F(TweenCoreTest, FadeFlipOnStartShowsTheOppositeAlphaFirst) {
    struct FlipCase {
        float lastAlpha;
        float shownAtPlay;
    };
    // The alpha shown first is 0 only when the fade ends at 1; for end values of 0.5 and 0 it is
    // 1.
    for (FlipCase c : {FlipCase{1.0f, 0.0f}, FlipCase{0.5f, 1.0f}, FlipCase{0.0f, 1.0f}}) {
        image.SetColor({1, 0.5f, 0.25f, 0.7f});
        CTweenFade fade(box, c.lastAlpha, 1.0f, TargetType::Image, true);
        fade.Start();
        // The flipped alpha is on the image straight after Start, before any update, so the old
        // 0.7 is not seen once the fade has begun.
        EXPECT_FLOAT_EQ(image.GetColor().a, c.shownAtPlay) << c.lastAlpha;
        EXPECT_EQ(fade.Inner().Lerper().Nodes()[0].m_start, (TweenValues{c.shownAtPlay}));
        fade.UpdateTween(0.5f);
        fade.UpdateTween(0.5f);
        // The first update passes the delay and the second reaches half time. Ending at 0.5 from 1
        // gives 0.75, for example.
        EXPECT_FLOAT_EQ(image.GetColor().a, (c.shownAtPlay + c.lastAlpha) / 2) << c.lastAlpha;
        // A fade writes alpha only, so the red channel keeps its value.
        EXPECT_FLOAT_EQ(image.GetColor().r, 1);
    }
    // Without the flag the fade starts from the current alpha.
    image.SetColor({1, 1, 1, 0.7f});
    CTweenFade plain(box, 0.2f, 1.0f, 0.0f, Easing::Linear, TargetType::Image);
    plain.Start();
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.7f);
    EXPECT_EQ(plain.Inner().Lerper().Nodes()[0].m_start, (TweenValues{0.7f}));
}

TEST_F(TweenCoreTest, ColourStepsToAndBy) {
    image.SetColor({0.5f, 0.5f, 0.5f, 1});
    // Both steps share this one TimeData, yet each still lasts its own full second.
    auto time = std::make_shared<TimeData>(1.0f);
    CTweenColor color(
        "tw_col", TargetType::Image, box,
        {ColorData({0, 0.25f, 1, 0.5f}, TweenData(TweenType::To, Easing::Linear, time)),
         ColorData({0.25f, 0.25f, -0.5f, 0.25f}, TweenData(TweenType::By, Easing::Linear, time))});
    color.Start();
    // The second step adds to the end of the first, channel by channel: 0 + 0.25, 0.25 + 0.25, 1 -
    // 0.5 and 0.5 + 0.25. These fractions are exact in binary, so they can be compared exactly.
    EXPECT_EQ(color.Inner().Lerper().Nodes()[1].m_end, (TweenValues{0.25f, 0.5f, 0.5f, 0.75f}));
    int steps = 0;
    while (color.UpdateTween(0.5f)) ASSERT_LT(++steps, 100);
    EXPECT_EQ(image.GetColor(), (Platform::Color{0.25f, 0.5f, 0.5f, 0.75f}));
}

TEST_F(TweenCoreTest, ScaleStepsOnTheRectangle) {
    CTweenScale scale("tw_scale", box, {2, 3}, 1.0f, 0.0f, Easing::Linear, TargetType::LayoutRect);
    scale.Start();
    scale.UpdateTween(0.5f);
    scale.UpdateTween(0.5f);
    // Half time, starting from a scale of 1: x is halfway from 1 to 2 and y halfway from 1 to 3.
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(rect.LocalScale().y, 2.0f);
    scale.UpdateTween(0.5f);
    EXPECT_FALSE(scale.UpdateTween(0.5f));
    // The scale data has only x and y, and z is expected to be 0 afterwards.
    EXPECT_EQ(rect.LocalScale(), (Platform::Vector3{2, 3, 0}));
}

TEST_F(TweenCoreTest, NumberCountsInWholeNumbersFromItsOwnStart) {
    SceneObject* label = world.CreateObject("Score");
    auto* text = label->AddBehaviour<Platform::Text>();
    // The number data brings its own start value, so the text already there must not influence the
    // count; the first value shown is 0, not 77.
    text->SetText("77");
    CTweenNumber number("tw_count", TargetType::Text, label,
                        NumberData(0, 10, Easing::Linear, std::make_shared<TimeData>(1.0f)));
    number.Start();
    std::vector<std::string> shown;
    while (number.UpdateTween(0.125f)) shown.push_back(text->GetText());
    // The loop body does not run for the step that returns false, so its text is added here.
    shown.push_back(text->GetText());
    // Eighths of 10 rounded to the nearest whole number, halves upwards: 1.25 shows 1, 2.5 shows
    // 3, 7.5 shows 8. The first "0" comes from the delay step and the second "10" from the
    // finishing step.
    const std::vector<std::string> expected = {"0", "1", "3", "4", "5", "6", "8", "9", "10", "10"};
    EXPECT_EQ(shown, expected);
}

TEST_F(TweenCoreTest, EmptyStepListIsRefusedAndEndsAtOnce) {
    // Has to exist before the tween is built, because the error is logged by the constructor.
    LogCapture log;
    rect.SetAnchoredPosition({3, 4});
    CTweenMove move("tw_empty", TargetType::Image, box, std::vector<MoveData>{});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("tw_empty"));
    EXPECT_TRUE(log.Contains("\"Box\""));
    // Starting a tween without steps does nothing and logs nothing more: the error count stays at
    // 1 and the position is not touched.
    move.Start();
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_FALSE(move.UpdateTween(0.1f));
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{3, 4}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TweenCoreTest, NodeListTweensPlayAtOnceOnTheTargetTheyAreGiven) {
    CTween<TweenMoveData> tween(std::make_unique<TargetLayoutRect>(*box),
                                TweenLerpData(Vector2{2, 2}, Vector2{8, 4}, 1.0f, 0.0f));
    // No Start call is needed in this form. The nodes arrive with fixed start and end values, so
    // nothing has to be read from the target first.
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.Id(), "");
    EXPECT_EQ(tween.Values(), (TweenValues{0, 0}));  // nothing applied before the first step
    // The delay step already writes the start value of the node, which moves the rectangle to (2,
    // 2).
    tween.UpdateTween(0.5f);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{2, 2}));
    tween.UpdateTween(0.5f);
    // Halfway between (2, 2) and (8, 4).
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{5, 3}));
    tween.SetValues({1, 1});  // applied now
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{1, 1}));
    tween.FastForward();
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{8, 4}));
    EXPECT_FALSE(tween.IsPlaying());
}

TEST(TweenLerperTest, LerperWritesTheCurrentNodeIntoTheCarrier) {
    // The lerper keeps writing into this object after it is constructed, so the carrier has to
    // outlive it.
    TweenMoveData carrier;
    const TweenLerpData nodes[] = {TweenLerpData(Vector2{0, 0}, Vector2{4, 8}, 1.0f, 0.0f),
                                   TweenLerpData(Vector2{4, 8}, Vector2{0, 0}, 1.0f, 0.0f)};
    TweenLerper lerper(carrier, nodes, LoopData(0));
    EXPECT_EQ(carrier.CurIdx(), 0);
    EXPECT_TRUE(lerper.Lerping(0.5f));
    EXPECT_TRUE(lerper.Lerping(0.5f));
    // The first call passed the zero delay and the second reached half time, so the carrier holds
    // the middle of the first node.
    EXPECT_EQ(carrier.TargetData(), (TweenValues{2, 4}));
    lerper.FastForward();
    // Fast-forwarding also moves the index to the last node, so the index and the values in the
    // carrier belong together.
    EXPECT_EQ(carrier.CurIdx(), 1);
    EXPECT_EQ(carrier.TargetData(), (TweenValues{0, 0}));
}

TEST(TweenLerpDataTest, LerpClampsTheEasedFraction) {
    TweenLerpData node(10.0f, 20.0f,
                       TweenData(TweenType::To, Easing::InBack, std::make_shared<TimeData>(1.0f)));
    node.Lerp(0.3f);  // InBack is negative here
    // An unclamped negative fraction would give a value below 10. The fraction is limited to the
    // range from 0 to 1, so the node stays at its start.
    EXPECT_EQ(node.Values(), (TweenValues{10}));
    // Comparisons with NaN are false, so a plain range check can let it through. Here it must
    // leave the node at its start value.
    node.Lerp(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(node.Values(), (TweenValues{10}));
    node.Done();
    EXPECT_EQ(node.Values(), (TweenValues{20}));
    // Swap exchanges start and end, which is what a Yoyo pass needs in order to run backwards.
    node.Swap();
    EXPECT_EQ(node.m_start, (TweenValues{20}));
    node.Replay();
    EXPECT_EQ(node.Values(), (TweenValues{20}));
    // After Replay the node is back in its delay: the delay timer is set, and there is no
    // interpolation timer until the delay has passed.
    EXPECT_TRUE(node.m_delayTimer.has_value());
    EXPECT_FALSE(node.m_lerpTimer.has_value());
}

}  // namespace
}  // namespace Velmora::Tween
