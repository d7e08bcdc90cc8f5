/*
 * Feeds SDL events to SdlEventPump and checks what reaches a World: pointer events on a button,
 * key states, the quit request and the AppLeave notices a behaviour hears. The first fixture hands
 * made-up events straight to Handle; the second, built on it, queues them in SDL and lets PumpAll
 * take them. The button's listeners append to two shared lists, which the tests read after a World
 * step. Key releases, quit requests and leave notices are checked right after the event, with no
 * step between.
 */
#include "platform/SdlEventPump.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/PointerEventRelay.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// Motion and button events keep their data in different members of the SDL_Event union, so the
// type picks which one is filled.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels, with y counted downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// A 200 x 100 screen with a button covering its lower-left quarter.
class SdlEventPumpTest : public ::testing::Test {
protected:
    SdlEventPumpTest() {
        world.SetScreenSize({200, 100});
        button = world.CreateObject("Button");
        button->Rect().SetAnchors({0, 0}, {0, 0});
        button->Rect().SetPivot({0, 0});
        button->Rect().SetSizeDelta({100, 50});
        button->AddBehaviour<Image>();
        auto* relay = button->AddBehaviour<PointerEventRelay>();
        // Each listener adds to both lists in one call, so positions[i] belongs to events[i]. An
        // event is stored as its enum number in text.
        for (PointerEventType t : {PointerEventType::Down, PointerEventType::Up, PointerEventType::Click})
            relay->AddListener(t, reinterpret_cast<std::uintptr_t>(this), [this, t](const PointerEventData& d) {
                events.push_back(std::to_string(static_cast<int>(t)));
                positions.push_back(d.position);
            });
        world.Step(0.016f);
    }

    void Send(const SDL_Event& e) { pump.Handle(e, world); }

    World world;
    SdlEventPump pump;
    SceneObject* button = nullptr;
    std::vector<std::string> events;
    std::vector<Vector2> positions;
};

TEST_F(SdlEventPumpTest, MouseClickLandsWithYFlippedToTheBottomLeftOrigin) {
    // SDL's pixel (10, 89) from the top is the pixel centre (10.5, 10.5) from the bottom.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 89));
    Send(Mouse(SDL_MOUSEBUTTONUP, 11, 89));
    world.Step(0.016f);
    ASSERT_EQ(events.size(), 3u) << "down, up, click";
    // y is 100 - 89 - 0.5 = 10.5. The release one pixel to the right gives x = 11.5 and still
    // makes a click.
    EXPECT_EQ(positions[0], Vector2(10.5f, 10.5f));
    EXPECT_EQ(positions[1], Vector2(11.5f, 10.5f));

    events.clear();
    // Pixel (150, 10) becomes (150.5, 89.5), outside the button's 100 x 50.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 150, 10));  // upper right: not the button
    Send(Mouse(SDL_MOUSEBUTTONUP, 150, 10));
    world.Step(0.016f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SdlEventPumpTest, TouchFingersAreTheirOwnPointersAndMouseCopiesOfTouchesAreDropped) {
    // x is 0.25 * 200 = 50 and y is (1 - 0.75) * 100 = 25, with no half pixel added as for the
    // mouse.
    Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));  // (50, 25) on screen
    // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. These two fall inside the
    // button as well, so if they were let through they would add a second press and release.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 75, SDL_TOUCH_MOUSEID));
    Send(Mouse(SDL_MOUSEBUTTONUP, 50, 75, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERUP, 77, 0.25f, 0.75f));
    world.Step(0.016f);
    ASSERT_EQ(events.size(), 3u) << "one press, one release, one click";
    EXPECT_EQ(positions[0], Vector2(50, 25));

    // A finger that never went down is ignored.
    events.clear();
    Send(Finger(SDL_FINGERUP, 5, 0.25f, 0.75f));
    world.Step(0.016f);
    EXPECT_TRUE(events.empty());
}

TEST_F(SdlEventPumpTest, FocusLossEndsAPressWithoutAClick) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 89));
    world.Step(0.016f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Send(Mouse(SDL_MOUSEBUTTONUP, 10, 89));  // arrives after the cancel: nothing more
    world.Step(0.016f);
    EXPECT_EQ(events, (std::vector<std::string>{std::to_string(static_cast<int>(PointerEventType::Down)),
                                                std::to_string(static_cast<int>(PointerEventType::Up))}));
}

TEST_F(SdlEventPumpTest, KeysWindowEventsAndQuit) {
    Send(Key(SDL_KEYDOWN, SDLK_s));
    Send(Key(SDL_KEYDOWN, SDLK_F3));
    world.Step(0.016f);
    EXPECT_TRUE(world.Keys().WentDown("S"));
    EXPECT_TRUE(world.Keys().WentDown("F3"));
    Send(Key(SDL_KEYUP, SDLK_s));
    EXPECT_FALSE(world.Keys().IsDown("S"));

    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // Send throws the result away, so Handle is called directly to read its flags.
    SdlEventPump::Result r = pump.Handle(resized, world);
    EXPECT_TRUE(r.resized);
    EXPECT_TRUE(r.redraw);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(world.QuitRequested());
    Send(quit);
    EXPECT_TRUE(world.QuitRequested());
}

// Records what the app's lifecycle tells it.
class LeaveRecorder : public Behaviour {
public:
    void OnAppLeave(AppLeave why) override { heard.push_back(why); }
    std::vector<AppLeave> heard;
};

// The platform's events as SDL queues them, taken by PumpAll as the frame loop does.
class SdlEventPumpQueueTest : public SdlEventPumpTest {
protected:
    void SetUp() override {
        // The hint has to be set before the events subsystem starts, or SDL may install its own
        // handlers for interrupt and terminate signals in the test process.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Starting SDL can queue events of its own, which PumpAll would otherwise hand to the
        // test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        recorder = button->AddBehaviour<LeaveRecorder>();
        world.Step(0.016f);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    void Push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        // SDL_PushEvent copies the event and returns 1 when it was queued, 0 when a filter dropped
        // it and a negative number on error, so only 1 will do.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    LeaveRecorder* recorder = nullptr;
};

TEST_F(SdlEventPumpQueueTest, GoingToTheBackgroundIsToldAtOnceWithoutQuitting) {
    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    pump.PumpAll(world);
    // The two background events make one notice between them, and the two foreground events add
    // none.
    EXPECT_EQ(recorder->heard, std::vector<AppLeave>{AppLeave::Background});
    EXPECT_FALSE(world.QuitRequested());
}

TEST_F(SdlEventPumpQueueTest, ThePlatformEndingTheAppIsToldAsAQuitAndEndsTheRun) {
    Push(SDL_APP_TERMINATING);
    pump.PumpAll(world);
    EXPECT_EQ(recorder->heard, std::vector<AppLeave>{AppLeave::Quit});
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(SdlEventPumpQueueTest, FocusLossIsToldOncePerLossAndStillEndsPresses) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 89));
    world.Step(0.016f);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    pump.PumpAll(world);
    // The second loss has no gain before it, so it adds no notice.
    EXPECT_EQ(recorder->heard, std::vector<AppLeave>{AppLeave::FocusLost});
    world.Step(0.016f);
    EXPECT_FALSE(world.Pointers().AnyPressed());

    // Gaining focus arms the notice again, so the next loss makes a second entry.
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    pump.PumpAll(world);
    EXPECT_EQ(recorder->heard, (std::vector<AppLeave>{AppLeave::FocusLost, AppLeave::FocusLost}));
    EXPECT_FALSE(world.QuitRequested());
}

}  // namespace
}  // namespace Velmora::Platform
