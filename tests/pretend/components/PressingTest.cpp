// PtdPressable driven through real pointer input: a press on an image, frames while it is
// held, a release, with the scene's game controller delivering the events.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/Canvas.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdPressable.h"
#include "support/NoEngineStarter.h"
#include "support/ControllerTicker.h"
#include "support/EventRecorder.h"

namespace Velmora::Pretend {
namespace {

using Platform::SceneObject;
using Platform::Vector2;

using Velmora::Testing::ControllerTicker;
using Velmora::Testing::NoEngineStarter;

using EventLog = Velmora::Testing::EventRecorder;

// A 1000 x 1000 screen mapped one to one; the tap is a 100 x 100 image at the centre.
class PressingTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.1f;

    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        world.SetScreenSize({1000, 1000});
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddBehaviour<Platform::Canvas>();
        canvas->Rect().SetAnchors({0, 0}, {0, 0});
        canvas->Rect().SetSizeDelta({1000, 1000});
        canvas->Rect().SetAnchoredPosition({500, 500});
        main = world.CreateObject("Main", canvas);
        main->Rect().SetSizeDelta({1000, 1000});
        SceneObject* listener = world.CreateObject("Listener", main);
        listener->AddBehaviour<PtdObject>();
        log = listener->AddBehaviour<EventLog>();
        tap = world.CreateObject("Tap", main);
        tap->Rect().SetSizeDelta({100, 100});
        tap->AddBehaviour<Platform::Image>();
        tap->AddBehaviour<PtdObject>();
        press = tap->AddBehaviour<PtdPressable>();
        press->m_duration = 1.0f;
        press->m_hasStartPressEv = true;
        press->m_startPressEv = BaseSenderEv("tap_Lime", "ev_fill");
        press->m_hasReleaseEv = true;
        press->m_releaseEv = BaseSenderEv("tap_Lime", "ev_stop");
        press->m_hasExceedEv = true;
        press->m_exceedDurationEv = BaseSenderEv("tap_Lime", "ev_long");
        SceneObject* game = world.CreateObject("Game");
        gc = game->AddBehaviour<PtdGameController>();
        gc->m_screenId = "press";
        gc->m_mainScreen.Reset(main);
        gc->m_objectRoot = Platform::LayoutRectRef(main);
        gc->m_layerGroup = Platform::LayoutRectRef(main);
    }
    void Start() {
        gc->StartSceneController(starter);
        gc->Object().AddBehaviour<ControllerTicker>()->controller = gc;
    }
    // Holds the pointer on the tap for this many frames after the frame of the press.
    void Hold(int frames) {
        world.Pointers().Down(0, {500, 500});
        world.Step(kDt);
        for (int i = 0; i < frames; ++i) world.Step(kDt);
        world.Pointers().Up(0, {500, 500});
        world.Step(kDt);
    }

    Platform::World world;
    NoEngineStarter starter;
    SceneObject* main = nullptr;
    SceneObject* tap = nullptr;
    PtdPressable* press = nullptr;
    PtdGameController* gc = nullptr;
    EventLog* log = nullptr;
};

TEST_F(PressingTest, AHoldSendsStartThenOneExceedPerDurationThenRelease) {
    Start();
    Hold(24);  // 2.5 durations of holding
    EXPECT_EQ(log->Ids(), "ev_fill ev_long ev_long ev_stop");
    // Not additive: the next press starts counting from zero again.
    log->Clear();
    Hold(6);
    EXPECT_EQ(log->Ids(), "ev_fill ev_stop");
}

// Additive presses of 0.6 durations each: the exceed event comes during the second press,
// and again after a further duration only when the counter restarts.
struct AdditiveCase {
    bool resetCounter;
    const char* expected;
};
class AdditivePressingTest : public PressingTest, public ::testing::WithParamInterface<AdditiveCase> {};

TEST_P(AdditivePressingTest, PressesAddUp) {
    press->m_isAdditive = true;
    press->m_isResetCounter = GetParam().resetCounter;
    Start();
    Hold(6);
    Hold(6);
    Hold(12);
    EXPECT_EQ(log->Ids(), GetParam().expected);
}

void PrintTo(const AdditiveCase& c, std::ostream* os) {
    *os << (c.resetCounter ? "counter restarts" : "counter runs on") << ", expecting " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(
    OneShotOrRestarting, AdditivePressingTest,
    ::testing::Values(AdditiveCase{false, "ev_fill ev_stop ev_fill ev_long ev_stop ev_fill ev_stop"},
                      AdditiveCase{true, "ev_fill ev_stop ev_fill ev_long ev_stop ev_fill ev_long ev_stop"}),
    [](const ::testing::TestParamInfo<AdditiveCase>& info) {
        return std::string(info.param.resetCounter ? "Restarting" : "OneShot");
    });

TEST_F(PressingTest, AnInactivePressableSendsNothingUntilSwitchedOn) {
    press->m_isInactive = true;
    ActivatorEv on;
    on.m_type = EventScope::Global;
    on.m_senderId = "selector";
    on.m_eventId = "ev_on";
    on.m_flag = true;
    press->m_activateEvs = {on};
    Start();
    Hold(12);
    EXPECT_EQ(log->Ids(), "");
    log->BroadcastEvent(BaseSenderEv("selector", "ev_on"));
    log->Clear();
    Hold(3);
    EXPECT_EQ(log->Ids(), "ev_fill ev_stop");
}

}  // namespace
}  // namespace Velmora::Pretend
