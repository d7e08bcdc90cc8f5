/*
 * Sends simulated pointer input through a relay to a gesture handler and checks which callbacks
 * come out, in what order and with what positions and times. The fixture's listeners all append to
 * one log, which Sequence turns into a line of words to compare. Down, Move and Step each include
 * a frame in which the handler is updated, which is why "pressing" appears between pointer
 * callbacks. Listeners hear nothing until the matching Set call subscribes the handler to the
 * relay. The last tests check the swipe data and the relay's listener helpers directly.
 */
#include "ui/CGestureHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/PointerEventRelay.h"
#include "ui/PointerTriggerExt.h"
#include "ui/SwipeEventData.h"

namespace Velmora::UI {
namespace {

using Platform::PointerEventRelay;
using Platform::PointerEventType;
using Platform::SceneObject;
using Platform::Vector2;
using Testing::HandlerTicker;

// One record serves every callback, and fields a kind does not use stay zero. Taps and presses
// fill only the position, swipes add the delta, and time is the frame's length for "pressing" but
// the whole press for "release".
struct Heard {
    std::string kind;  // tap, start, swiping, end, press, pressing, release
    Vector2 pos;
    Vector2 delta;
    float time = 0.0f;
};

// "press start swiping end": the order of callbacks, easy to read in a failure.
std::string Sequence(const std::vector<Heard>& log) {
    std::string out;
    for (const Heard& h : log) out += (out.empty() ? "" : " ") + h.kind;
    return out;
}

// The comparison gives a bool, which adds 1 for a match and 0 otherwise.
int CountOf(const std::vector<Heard>& log, const std::string& kind) {
    int n = 0;
    for (const Heard& h : log) n += h.kind == kind;
    return n;
}

// One image in the middle of the screen with a handler over it whose every listener list
// writes to the log.
class GestureHandlerTest : public Testing::PointerWorldTest {
protected:
    // The base set-up and the canvas come first because the pad is placed on that canvas. The
    // ticker gets a plain pointer while the fixture keeps ownership, so a test that resets the
    // handler must not run another frame afterwards.
    void SetUp() override {
        PointerWorldTest::SetUp();
        MakeCanvas();
        pad = ImageBox("Pad", canvas, {0, 0}, {400, 400});
        handler = std::make_unique<CGestureHandler>(*pad);
        pad->AddBehaviour<HandlerTicker>()->handler = handler.get();
    }

    // Adding listeners does not switch a gesture on. Tests pair this with the Set calls they need,
    // and can leave some out to show that those gestures stay silent.
    void ListenToAll(CGestureHandler& h) {
        h.OnTapListeners().Add([this](Vector2 p) { log.push_back({"tap", p, {}, 0}); });
        h.OnStartSwipeListeners().Add([this](const SwipeEventData& ev) {
            log.push_back({"start", ev.Pos, ev.Delta, 0});
        });
        h.OnSwipingListeners().Add([this](const SwipeEventData& ev) {
            log.push_back({"swiping", ev.Pos, ev.Delta, 0});
        });
        h.OnEndSwipeListeners().Add([this](const SwipeEventData& ev) {
            log.push_back({"end", ev.Pos, ev.Delta, 0});
        });
        h.OnStartPressListeners().Add([this](Vector2 p) { log.push_back({"press", p, {}, 0}); });
        h.OnPressingListeners().Add([this](float dt) { log.push_back({"pressing", {}, {}, dt}); });
        h.OnEndPressListeners().Add([this](float t) { log.push_back({"release", {}, {}, t}); });
    }
    void SetAll(CGestureHandler& h) {
        h.SetTappable();
        h.SetDraggable();
        h.SetPressable();
    }

    SceneObject* pad = nullptr;
    // Members of this class are destroyed before those of its base, so the handler goes first,
    // while the inherited world and the pad still exist.
    std::unique_ptr<CGestureHandler> handler;
    std::vector<Heard> log;
};

// ---- the relay ----

TEST_F(GestureHandlerTest, AnObjectWithoutARelayGetsOneAndAnObjectWithOneKeepsIt) {
    // This has to stop the test: with no relay at all, both sides of the next comparison would be
    // null and it would pass.
    ASSERT_NE(handler->EventTrigger(), nullptr);
    EXPECT_EQ(handler->EventTrigger(), pad->GetBehaviour<PointerEventRelay>());
    EXPECT_EQ(pad->GetBehaviours<PointerEventRelay>().size(), 1u);

    CGestureHandler second(*pad);
    EXPECT_EQ(second.EventTrigger(), handler->EventTrigger());
    EXPECT_EQ(pad->GetBehaviours<PointerEventRelay>().size(), 1u) << "a second handler shares the relay";
}

// Three rounds of Set calls must still leave one listener for each event type. The gesture that
// follows proves it from outside: a double subscription would repeat words in the sequence.
TEST_F(GestureHandlerTest, RepeatedSetCallsSubscribeEachCallbackOnce) {
    ListenToAll(*handler);
    for (int i = 0; i < 3; ++i) SetAll(*handler);
    PointerEventRelay* relay = handler->EventTrigger();
    for (PointerEventType t :
         {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click, PointerEventType::BeginDrag,
          PointerEventType::Drag, PointerEventType::EndDrag}) {
        ASSERT_NE(relay->FindEntry(t), nullptr) << static_cast<int>(t);
        EXPECT_EQ(relay->FindEntry(t)->listeners.size(), 1u) << static_cast<int>(t);
    }
    Down({500, 500});
    Move({515, 500});
    Move({540, 500});
    Up({540, 500});
    // Reading it by call: Down gives press and pressing, the move to 515 gives start, the move to
    // 540 is 25 from there and swipes, and Up gives release and end. The click is swallowed by the
    // swipe, so there is no tap.
    EXPECT_EQ(Sequence(log), "press pressing start pressing swiping pressing release end");
}

TEST_F(GestureHandlerTest, SetDraggableTwiceDeliversEachDragEventOnce) {
    ListenToAll(*handler);
    handler->SetDraggable();
    handler->SetDraggable();
    Down({500, 500});
    Move({515, 500});
    Move({540, 500});
    Move({560, 500});
    Up({560, 500});
    // The moves to 540 and 560 swipe once each; a second subscription would have given four.
    // Presses are not switched on, so no "pressing" appears.
    EXPECT_EQ(Sequence(log), "start swiping swiping end");
}

TEST_F(GestureHandlerTest, SubscriptionsFollowTheOrderOfTheSetCalls) {
    handler->SetPressable();  // up, then down
    handler->SetDraggable();  // begin drag, drag, end drag
    // The relay had no entries before, so each first subscription to a type adds one at the end,
    // and the list shows the order of the calls. Taps are not switched on, which leaves five.
    const auto& entries = handler->EventTrigger()->Entries();
    ASSERT_EQ(entries.size(), 5u);
    const PointerEventType order[] = {PointerEventType::Up, PointerEventType::Down,
                                      PointerEventType::BeginDrag, PointerEventType::Drag,
                                      PointerEventType::EndDrag};
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].type, order[i]) << i;
}

TEST_F(GestureHandlerTest, TwoHandlersOnOneObjectBothHearAndLeaveTheOtherSubscribedWhenGone) {
    auto other = std::make_unique<CGestureHandler>(*pad);
    int otherTaps = 0;
    other->SetTappable();
    other->OnTapListeners().Add([&otherTaps](Vector2) { ++otherTaps; });
    ListenToAll(*handler);
    handler->SetTappable();
    Down({500, 500});
    Up({500, 500});
    EXPECT_EQ(otherTaps, 1);
    EXPECT_EQ(CountOf(log, "tap"), 1);

    other.reset();  // takes its subscription back; a dangling one would crash under ASan here
    // Both handlers share a single Click entry, so removing one must take out only its own
    // listener and leave the entry in place.
    EXPECT_EQ(handler->EventTrigger()->FindEntry(PointerEventType::Click)->listeners.size(), 1u);
    Down({500, 500});
    Up({500, 500});
    EXPECT_EQ(CountOf(log, "tap"), 2);
}

TEST_F(GestureHandlerTest, AHandlerOutlivingItsRelayIsHarmless) {
    handler->SetTappable();
    handler->EventTrigger()->Destroy();
    Step();  // deferred destruction
    // The handler must notice that the relay has gone and give null, not an old pointer.
    EXPECT_EQ(handler->EventTrigger(), nullptr);
    handler->SetDraggable();  // nothing to subscribe to: no effect, no crash
    // The destructor normally takes its subscriptions back, and here there is no relay left to
    // take them from.
    handler.reset();
}

// ---- taps and swipes ----

TEST_F(GestureHandlerTest, ADragWithinTheThresholdStartsAndEndsWithoutSwipingAndStillTaps) {
    ListenToAll(*handler);
    SetAll(*handler);
    Down({500, 500});
    Move({515, 500});  // past the relay's 10 px: the drag begins here
    Move({530, 500});  // 15 from the begin
    Move({535, 500});  // exactly 20: not more than the threshold
    Up({535, 500});
    // One release produces three callbacks in a fixed order: up, then click, then end drag. The
    // log indexes below depend on it, with start at 2, tap at 7 and end at 8.
    EXPECT_EQ(Sequence(log), "press pressing start pressing pressing pressing release tap end");
    EXPECT_FALSE(handler->IsSwiping());
    EXPECT_EQ(log[2].pos, (Vector2{515, 500}));
    // The start's delta runs from the press at 500 to 515, but the swipe threshold is counted from
    // 515 itself.
    EXPECT_EQ(log[2].delta, (Vector2{15, 0}));
    EXPECT_EQ(log[7].pos, (Vector2{535, 500})) << "the tap is where the pointer was released";
    EXPECT_EQ(log[8].delta, (Vector2{0, 0}));
}

TEST_F(GestureHandlerTest, PastTheThresholdEveryLaterMoveSwipesAndTheClickIsSwallowed) {
    ListenToAll(*handler);
    handler->SetTappable();
    handler->SetDraggable();
    Down({500, 500});
    Move({515, 500});  // begin at 515
    Move({536, 500});  // 21 away: swiping
    EXPECT_TRUE(handler->IsSwiping());
    Move({520, 500});  // back within 5: still swiping
    Move({520, 500});  // still, but a move: still reported
    Up({520, 500});    // up, click (swallowed), end drag
    ASSERT_EQ(Sequence(log), "start swiping swiping swiping end");
    // Each delta is the movement since the last event and not since the start: 536 - 515 = 21,
    // then 520 - 536 = -16, then 0 for a move that stays in place.
    EXPECT_EQ(log[1].delta, (Vector2{21, 0}));
    EXPECT_EQ(log[2].delta, (Vector2{-16, 0}));
    EXPECT_EQ(log[3].delta, (Vector2{0, 0}));
    // The end of the drag must clear the swiping state and the start position. If the state
    // remained, the next plain click would be swallowed too.
    EXPECT_FALSE(handler->IsSwiping());
    EXPECT_EQ(handler->BeginSwipePos(), (Vector2{0, 0}));

    log.clear();
    Down({500, 500});
    Up({500, 500});
    EXPECT_EQ(Sequence(log), "tap") << "the next tap is not swallowed";
}

// The start position has to be stored even when nobody listens for the start. Measured from {0, 0}
// instead, the move to 530 would already count as a swipe; measured from 515 it is 15, and 536 is
// the first to pass 20.
TEST_F(GestureHandlerTest, TheThresholdIsMeasuredFromTheDragStartEvenWithoutStartListeners) {
    int swipes = 0;
    handler->SetDraggable();
    handler->OnSwipingListeners().Add([&swipes](const SwipeEventData&) { ++swipes; });
    Down({500, 500});
    Move({515, 500});
    Move({530, 500});
    EXPECT_EQ(swipes, 0) << "hundreds of pixels from the screen corner, 15 from the drag start";
    Move({536, 500});
    EXPECT_EQ(swipes, 1);
}

TEST_F(GestureHandlerTest, WithoutSwipingListenersNothingSwipesAndTheTapIsKept) {
    ListenToAll(*handler);
    // With this list empty, the move to 600, which is 85 from the start, does not set the swiping
    // state, so the click is not swallowed and arrives as a tap.
    handler->OnSwipingListeners().Clear();
    handler->SetTappable();
    handler->SetDraggable();
    Down({500, 500});
    Move({515, 500});
    Move({600, 500});
    Up({600, 500});
    EXPECT_EQ(Sequence(log), "start tap end");
}

// Only taps are switched on, so the handler never follows the drag and cannot treat it as a swipe.
// The click after a 100 pixel move is therefore still a tap.
TEST_F(GestureHandlerTest, GesturesNotSwitchedOnAreNotReported) {
    ListenToAll(*handler);
    handler->SetTappable();
    Down({500, 500});
    Move({515, 500});
    Move({600, 500});
    Up({600, 500});
    EXPECT_EQ(Sequence(log), "tap");
}

TEST_F(GestureHandlerTest, AListenerMayRemoveItselfInTheMiddleOfADrag) {
    handler->SetDraggable();
    std::vector<std::string> heard;
    // Declared before Add because the listener needs its own id, which is known only once Add
    // returns; capturing by reference lets it see the final value.
    CGestureHandler::SwipeListeners::Id once = 0;
    once = handler->OnSwipingListeners().Add([&](const SwipeEventData&) {
        heard.push_back("once");
        handler->OnSwipingListeners().Remove(once);
    });
    handler->OnSwipingListeners().Add([&](const SwipeEventData&) { heard.push_back("always"); });
    Down({500, 500});
    Move({515, 500});
    Move({540, 500});
    Move({560, 500});
    // Removal during a call must not skip the next listener: the move to 540 reaches both, and the
    // move to 560 only the one that stayed.
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "always", "always"}));
}

// ---- presses ----

TEST_F(GestureHandlerTest, HoldingForThreeFramesReportsEachFrameAndTheTotalThenStartsAgain) {
    ListenToAll(*handler);
    handler->SetPressable();
    Down({480, 520});  // this frame's update already counts
    Step();
    Step();
    Up({480, 520});
    // The frames of Down and the two steps give three reports of 0.1. Up adds none, because the
    // release comes before that frame's update.
    ASSERT_EQ(Sequence(log), "press pressing pressing pressing release");
    EXPECT_EQ(log[0].pos, (Vector2{480, 520}));
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(log[i].time, 0.1f);
    // The total is a sum of three rounded floats, so it is compared within a small tolerance.
    EXPECT_NEAR(log[4].time, 0.3f, 1e-6f);
    EXPECT_FALSE(handler->IsDown());
    EXPECT_EQ(handler->PressTime(), 0.0f);

    log.clear();
    Down({500, 500});
    Up({500, 500});
    ASSERT_EQ(Sequence(log), "press pressing release");
    EXPECT_FLOAT_EQ(log[2].time, 0.1f) << "the next press starts from 0";
}

// With no end-press listener, release must still reset the time. The first press lasts two frames;
// if that were carried over, the second would report 0.3 instead of 0.1.
TEST_F(GestureHandlerTest, PressTimeStartsAgainAfterAPressNobodyTimed) {
    handler->SetPressable();
    int pressing = 0;
    handler->OnPressingListeners().Add([&pressing](float) { ++pressing; });
    Down({500, 500});
    Step();
    Up({500, 500});
    EXPECT_EQ(pressing, 2);
    EXPECT_EQ(handler->PressTime(), 0.0f);

    // A press time cannot be negative, so -1 shows if the listener was never called.
    float total = -1;
    handler->OnEndPressListeners().Add([&total](float t) { total = t; });
    Down({500, 500});
    Up({500, 500});
    EXPECT_FLOAT_EQ(total, 0.1f);
}

TEST_F(GestureHandlerTest, UpdateHandlerCountsOnlyWhileDown) {
    handler->SetPressable();
    handler->UpdateHandler(0.5f);
    EXPECT_EQ(handler->PressTime(), 0.0f);
    Down({500, 500});
    EXPECT_TRUE(handler->IsDown());
    handler->UpdateHandler(0.25f);
    // Down's own frame has already added kDt, and the direct call adds its 0.25 on top.
    EXPECT_FLOAT_EQ(handler->PressTime(), kDt + 0.25f);
}

TEST_F(GestureHandlerTest, APressWhoseObjectIsHiddenUnderTheFingerEndsOnce) {
    ListenToAll(*handler);
    handler->SetPressable();
    Down({500, 500});
    pad->SetActive(false);  // its release will not reach the relay
    // The first update finds the object hidden and ends the press, and the second must not end it
    // again. Hidden frames add no time, so the total stays 0.1, and the late Up reports nothing
    // more.
    handler->UpdateHandler(kDt);
    handler->UpdateHandler(kDt);
    pad->SetActive(true);
    Up({500, 500});
    ASSERT_EQ(Sequence(log), "press pressing release");
    EXPECT_FLOAT_EQ(log[2].time, 0.1f);
    EXPECT_FALSE(handler->IsDown());
    EXPECT_EQ(handler->PressTime(), 0.0f);
}

// ---- swipe data ----

TEST(SwipeEventDataTest, AxisAndDirection) {
    // The axis is the one with the larger absolute movement, and a tie counts as vertical. Right
    // and down are +1, left and up are -1; y grows upwards, so {3, -3} is vertical and +1. No
    // movement at all gives vertical and 0.
    struct Case {
        Vector2 delta;
        SwipeAxis axis;
        int direction;
    };
    const Case cases[] = {
        {{3, -3}, SwipeAxis::Vertical, +1},    // a tie is vertical; down the screen
        {{-4, 1}, SwipeAxis::Horizontal, -1},  // left
        {{4, 1}, SwipeAxis::Horizontal, +1},   // right
        {{1, 5}, SwipeAxis::Vertical, -1},     // up the screen
        {{-2, 2}, SwipeAxis::Vertical, -1},    {{0, 0}, SwipeAxis::Vertical, 0},
        {{0, -0.5f}, SwipeAxis::Vertical, +1}, {{-0.5f, 0}, SwipeAxis::Horizontal, -1},
    };
    for (const Case& c : cases) {
        // The position is the same in every row, so only the delta can change the result.
        SwipeEventData ev{c.delta, {100, 100}};
        EXPECT_EQ(ev.Axis(), c.axis) << c.delta.x << ", " << c.delta.y;
        EXPECT_EQ(ev.Direction(), c.direction) << c.delta.x << ", " << c.delta.y;
    }
}

// ---- PointerTriggerExt ----

TEST_F(GestureHandlerTest, PointerTriggerListenersArePresentOnceAndGoToTheFirstEntry) {
    // A relay on an object of its own, with no gesture handler, so every listener counted below
    // was added by this test.
    PointerEventRelay* relay = world.CreateObject("Bare", canvas)->AddBehaviour<PointerEventRelay>();
    std::vector<std::string> heard;
    // The key is a listener's identity: adding under a key already present replaces the old
    // listener and moves it to the end. That is why "b" is heard before "a again", and "a" not at
    // all.
    auto add = [&](std::uintptr_t key, std::string name) {
        PointerTriggerExt::AddPointerTriggerListener(
            *relay, PointerEventType::Click, key,
            [&heard, name](const Platform::PointerEventData&) { heard.push_back(name); });
    };
    add(1, "a");
    ASSERT_EQ(relay->Entries().size(), 1u) << "no entry: one is appended";
    add(2, "b");
    add(1, "a again");  // removed, then added at the end
    ASSERT_EQ(relay->Entries().size(), 1u);
    ASSERT_EQ(relay->Entries()[0].listeners.size(), 2u);
    relay->Dispatch(PointerEventType::Click, {});
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a again"}));

    // Key 1 is already used under Click. Here it makes a new Down entry and leaves the Click one
    // alone, so keys count separately for each event type.
    PointerTriggerExt::AddPointerTriggerListener(*relay, PointerEventType::Down, 1,
                                                 [](const Platform::PointerEventData&) {});
    ASSERT_EQ(relay->Entries().size(), 2u);
    EXPECT_EQ(relay->Entries()[1].type, PointerEventType::Down);
    PointerTriggerExt::RemovePointerTriggerListener(*relay, PointerEventType::Click, 2);
    EXPECT_EQ(relay->Entries()[0].listeners.size(), 1u);
}

}  // namespace
}  // namespace Velmora::UI
