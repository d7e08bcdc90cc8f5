// Screens switched by a scene's screen manager, run on the fixture scenes of
// tests/fixtures/views and stepped at a fixed frame time of 0.25 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "ui/CScreen.h"
#include "ui/CScreenManager.h"
#include "ui/CViewManager.h"
#include "ui/ScreenNavigator.h"
#include "ViewTestSupport.h"

namespace Velmora::UI {
namespace {

using Platform::SceneObject;
using Platform::Vector2;
using Testing::ViewRecorder;
using Tween::TweenerType;

// Screen A (default) and B fade in over 1 s and out over 0.5 s; C has no tweens.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The types have to be registered before a scene is loaded, because its behaviours are
        // created by type name.
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        ASSERT_TRUE(world.Scenes().SetContentFolder(std::filesystem::path(VELMORA_FIXTURES_DIR) / "views"));
    }

    // The manager's settings may still be changed afterwards: the scene starts on the first step.
    void Load(const char* scene = "screens") {
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(world.Scenes().LoadSceneNow(scene));
        EXPECT_EQ(world.Scenes().TakeProblems(), std::vector<std::string>{}) << scene;
        SceneObject* screens = world.FindByPath("Screens");
        ASSERT_NE(screens, nullptr);
        manager = screens->GetBehaviour<CScreenManager>();
        ASSERT_NE(manager, nullptr);
        // Added before the first step, so the recorder also hears the transitions that play when
        // the scene starts.
        recorder = screens->AddBehaviour<ViewRecorder>();
        manager->AddScreenListener(*recorder);
    }
    void Step(int frames = 1) {
        // At 0.25 s a frame, a fade of 1 s takes four steps and one of 0.5 s takes two.
        for (int i = 0; i < frames; ++i) world.Step(0.25f);
    }
    // Steps until no transition plays (at least once, so that the scene has started).
    void Settle() {
        Step();
        // The first step has created the view manager, so Views() can be used from here. The limit
        // of 40 steps, 10 s, turns a transition that never ends into a failure instead of a hang.
        for (int i = 0; i < 40 && Views().IsTransitioning(); ++i) Step();
        ASSERT_FALSE(Views().IsTransitioning());
    }
    // Valid only once the scene has started: the pointer it follows is null before the first step.
    CViewManager& Views() { return *manager->ViewManager(); }
    SceneObject& Obj(const std::string& path) {
        SceneObject* o = world.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        // A wrong path is recorded as a failure and the first root is returned in its place, so
        // that callers can go on using the reference. This needs a scene with at least one root.
        return o ? *o : *world.Roots().front();
    }
    CScreen* Screen(const char* id) { return Obj(std::string("Canvas/Screen") + id).GetBehaviour<CScreen>(); }
    // Reads the object's own active flag, which is what showing and hiding a screen changes,
    // without regard to its parents.
    bool Shown(const char* id) { return Obj(std::string("Canvas/Screen") + id).ActiveSelf(); }
    float Alpha(const char* id) {
        return Obj(std::string("Canvas/Screen") + id).GetBehaviour<Platform::Image>()->GetColor().a;
    }
    // Builds an entry in the recorder's form, such as "6:A:DidAppear". With the frame inside the
    // string, one comparison checks the order, the timing and the absence of other events.
    std::string At(long long frame, const char* id, const char* state) {
        return std::to_string(frame) + ":" + id + ":" + state;
    }

    Platform::World world;
    // Both pointers are set by Load() and belong to the scene's objects, not to the fixture.
    CScreenManager* manager = nullptr;
    ViewRecorder* recorder = nullptr;
};

TEST_F(ScreensTest, StartShowsTheDefaultScreenWithItsTweensAndHidesTheOthersSilently) {
    Load();
    EXPECT_EQ(manager->ViewManager(), nullptr) << "made when the scene starts; the listener waits for it";
    EXPECT_TRUE(Shown("B")) << "as authored until the scene starts";

    struct Frame {
        float alpha;  // A's show fade: 1 s from transparent
        float badge;  // scale of an inactive child of A, "onshowscreen" too: 0.5 s to 2
        bool transitioning;
    };
    // The first step only applies the start values, so a fade of 1 s reaches its end on step 5,
    // not 4. The transition is over one frame later, on step 6, and that is when DidAppear is
    // heard.
    const Frame frames[] = {{0, 1, true}, {0.25f, 1.5f, true}, {0.5f, 2, true},
                            {0.75f, 2, true}, {1, 2, true}, {1, 2, false}};
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        Step();
        EXPECT_FLOAT_EQ(Alpha("A"), frames[f].alpha) << "frame " << f + 1;
        EXPECT_FLOAT_EQ(Obj("Canvas/ScreenA/Badge").Rect().LocalScale().x, frames[f].badge) << "frame " << f + 1;
        EXPECT_EQ(Views().IsTransitioning(), frames[f].transitioning) << "frame " << f + 1;
        EXPECT_TRUE(Shown("A"));
        EXPECT_FALSE(Shown("B"));
        EXPECT_FALSE(Shown("C"));
    }
    // Nothing is listed for B and C although both were switched off: hiding at the start is not
    // announced.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{At(1, "A", "WillAppear"), At(6, "A", "DidAppear")}));
    EXPECT_FALSE(Obj("Canvas/ScreenA/Badge").ActiveSelf()) << "its tween played; its active state is its own";
    EXPECT_EQ(Obj("Canvas/ScreenA").Rect().AnchoredPosition(), (Vector2{0, 0})) << "other ids are not transitions";
    EXPECT_EQ(Views().ViewCount(), 3u);
    EXPECT_EQ(Views().ShowingCount(), 1u);
    EXPECT_EQ(Views().TopShowing(), Screen("A"));
    EXPECT_EQ(Views().GetView("A"), Screen("A"));
    EXPECT_EQ(Screen("A")->ViewManager(), &Views());
}

TEST_F(ScreensTest, TheTweenIdSettingsChooseTheTransitions) {
    Load();
    // Changed between loading and the first step, as the start of the scene already plays the show
    // tweens.
    manager->m_onShowTweenId = "TW_OTHER";  // A's move, matched ignoring case
    // The move takes 0.5 s: start value on step 1, end value on step 3, and the end of the
    // transition on step 4.
    const float x[] = {0, 250, 500, 500};
    for (std::size_t f = 0; f < std::size(x); ++f) {
        Step();
        EXPECT_FLOAT_EQ(Obj("Canvas/ScreenA").Rect().AnchoredPosition().x, x[f]) << "frame " << f + 1;
        EXPECT_FLOAT_EQ(Alpha("A"), 1) << "the fades are not played";
    }
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{At(1, "A", "WillAppear"), At(4, "A", "DidAppear")}));
}

struct SwitchCase {
    const char* name;
    TweenerType type;
    // Per frame after the switch: A's alpha and B's alpha.
    std::vector<std::pair<float, float>> alphas;
    // The frame on which A is switched off and DidDisappear is heard, one after its fade reached
    // 0.
    int aHiddenAt;  // frames after the switch
    // The frame on which DidAppear is heard for B and the whole transition ends.
    int bShownAt;
};

// Found by GoogleTest through the argument's namespace, so it has to stay beside SwitchCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenSwitchTest : public ScreensTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ScreenSwitchTest, SwitchingHidesTheShownScreenThenShowsTheNewOne) {
    const SwitchCase& c = GetParam();
    Load();
    manager->m_transitionType = c.type;
    Settle();
    recorder->heard.clear();
    // Events raised inside ShowScreen carry this frame number, because no step has run in between;
    // later ones are given as an offset from it.
    const long long t0 = world.FrameCount();

    ASSERT_TRUE(manager->ShowScreen("B", true));
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{At(t0, "A", "WillDisappear"), At(t0, "B", "WillAppear")}));
    EXPECT_TRUE(Shown("A")) << "visible until it has disappeared";
    EXPECT_TRUE(Shown("B")) << "visible while it appears";

    // Refused while the transition plays.
    EXPECT_FALSE(manager->ShowScreen("C", true));
    // Hiding is refused like showing, even for the screen that is just appearing, and so is the
    // overload that takes navigator data. The unchanged event count below shows that none of the
    // three calls had a partial effect.
    EXPECT_FALSE(manager->ShowScreen("B", false));
    EXPECT_FALSE(manager->ShowScreen(ViewNavigatorData{"C", true, {}}));
    EXPECT_EQ(recorder->heard.size(), 2u);
    EXPECT_FALSE(Shown("C"));

    for (std::size_t f = 0; f < c.alphas.size(); ++f) {
        Step();
        // Counted from 1, since the first entry of alphas describes the state after the first
        // step.
        const int after = static_cast<int>(f) + 1;
        EXPECT_FLOAT_EQ(Alpha("A"), c.alphas[f].first) << "frame +" << after;
        EXPECT_FLOAT_EQ(Alpha("B"), c.alphas[f].second) << "frame +" << after;
        // A must be switched off exactly on its frame: still active at alpha 0 the frame before,
        // inactive from then on.
        EXPECT_EQ(Shown("A"), after < c.aHiddenAt) << "frame +" << after;
        EXPECT_TRUE(Shown("B")) << "frame +" << after;
        EXPECT_EQ(Views().IsTransitioning(), after < c.bShownAt) << "frame +" << after;
    }
    EXPECT_EQ(recorder->heard,
              (std::vector<std::string>{At(t0, "A", "WillDisappear"), At(t0, "B", "WillAppear"),
                                        At(t0 + c.aHiddenAt, "A", "DidDisappear"), At(t0 + c.bShownAt, "B", "DidAppear")}));
    EXPECT_EQ(Views().ShowingCount(), 1u);
    EXPECT_EQ(Views().TopShowing(), Screen("B"));
    EXPECT_TRUE(manager->ShowScreen("A", true)) << "accepted again once idle";
}

// Each fade costs one frame for its start value and one for the end of its group besides its
// steps. A's 0.5 s gives 1 + 2 + 1 = 4, B's 1 s gives 1 + 4 + 1 = 6. Played one after the other, B
// starts on frame 4 itself, reaches 1 on frame 8 and ends on frame 9.
INSTANTIATE_TEST_SUITE_P(
    Tweeners, ScreenSwitchTest,
    ::testing::Values(
        // A fades out over 2 steps while B fades in over 4; both end together with their groups.
        SwitchCase{"Simultaneous", TweenerType::Simultaneous,
                   {{1, 0}, {0.5f, 0.25f}, {0, 0.5f}, {0, 0.75f}, {0, 1}, {0, 1}}, 4, 6},
        // B's fade waits for A's: its first step comes on the frame A's group ends.
        SwitchCase{"StepByStep", TweenerType::StepByStep,
                   {{1, 0}, {0.5f, 0}, {0, 0}, {0, 0}, {0, 0.25f}, {0, 0.5f}, {0, 0.75f}, {0, 1}, {0, 1}}, 4, 9}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, AStackableManagerShowsOverTheShownScreenAndPopsWhenHiding) {
    Load();
    manager->m_isStackable = true;
    Settle();
    recorder->heard.clear();
    const long long t0 = world.FrameCount();

    ASSERT_TRUE(manager->ShowScreen("B", true));
    // Only B is announced: a stackable manager leaves the shown screen alone, where the default
    // one would hide it first.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{At(t0, "B", "WillAppear")}));
    // Six steps are the full length of B's show, so A is watched until the transition is over.
    for (int f = 0; f < 6; ++f) {
        Step();
        EXPECT_TRUE(Shown("A"));
        EXPECT_FLOAT_EQ(Alpha("A"), 1);
    }
    EXPECT_EQ(Views().ShowingCount(), 2u);
    EXPECT_EQ(Views().TopShowing(), Screen("B"));

    // The data form, as authored controls call it; its sound is the navigator's business.
    ASSERT_TRUE(manager->ShowScreen(ViewNavigatorData{"B", false, Audio::SfxData("close")}));
    Settle();
    EXPECT_FALSE(Shown("B"));
    EXPECT_TRUE(Shown("A"));
    EXPECT_EQ(Views().ShowingCount(), 1u);
    EXPECT_EQ(Views().TopShowing(), Screen("A"));
    // Being uncovered is not an appearance: A was never hidden, so no event may name it.
    for (const std::string& heard : recorder->heard) EXPECT_EQ(heard.find(":A:"), std::string::npos) << heard;
}

TEST_F(ScreensTest, AStackableManagerAcceptsSwitchesDuringATransition) {
    Load();
    manager->m_isStackable = true;
    Settle();
    ASSERT_TRUE(manager->ShowScreen("B", true));
    // One step puts the next calls in the middle of B's fade, the situation in which a manager
    // that is not stackable refuses.
    Step();
    ASSERT_TRUE(Views().IsTransitioning());
    EXPECT_TRUE(manager->ShowScreen("C", true));
    EXPECT_TRUE(manager->ShowScreen("A", false)) << "played alongside B's";
    Settle();
    EXPECT_FALSE(Shown("A"));
    EXPECT_TRUE(Shown("B"));
    EXPECT_TRUE(Shown("C"));
    EXPECT_EQ(Views().ShowingCount(), 2u);
    // A was the bottom entry and is taken out from under the others, which keep their order.
    EXPECT_EQ(Views().TopShowing(), Screen("C"));
}

TEST_F(ScreensTest, RefusedSwitchesReturnFalseAndChangeNothing) {
    Load();
    // Refused with false, although there is no view manager yet to ask.
    EXPECT_FALSE(manager->ShowScreen("A", false)) << "nothing is registered before the scene starts";
    Settle();
    recorder->heard.clear();
    struct Refused {
        const char* why;
        const char* id;
        bool flag;
    };
    const Refused cases[] = {
        {"an id nobody registered", "Z", true},
        {"ids are exact", "b", true},
        {"an empty id", "", true},
        {"already shown", "A", true},
        {"already hidden", "B", false},
        {"already hidden, without tweens", "C", false},
    };
    for (const Refused& c : cases) {
        // Asked through the screen manager and directly at the view manager, as both are expected
        // to refuse in the same way.
        EXPECT_FALSE(manager->ShowScreen(c.id, c.flag)) << c.why;
        EXPECT_FALSE(Views().SwitchView(c.id, c.flag)) << c.why;
        EXPECT_FALSE(Views().IsTransitioning()) << c.why;
    }
    // One second is long enough for a tween that was started by mistake to change an alpha or
    // raise an event.
    Step(4);
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_TRUE(Shown("A"));
    EXPECT_FLOAT_EQ(Alpha("A"), 1);
    EXPECT_FALSE(Shown("B"));
    EXPECT_FALSE(Shown("C"));
    EXPECT_EQ(Views().ShowingCount(), 1u);
    EXPECT_EQ(Views().TopShowing(), Screen("A"));
}

TEST_F(ScreensTest, AScreenWithoutTweensSwitchesAtOnceAndUnheard) {
    Load();
    Settle();
    recorder->heard.clear();
    const long long t0 = world.FrameCount();

    ASSERT_TRUE(manager->ShowScreen("C", true));
    // Checked without a step in between: with no tween to wait for, the screen is switched inside
    // the call itself and neither of its events is raised.
    EXPECT_TRUE(Shown("C"));
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{At(t0, "A", "WillDisappear")})) << "A still hides with its tweens";
    Settle();
    EXPECT_FALSE(Shown("A"));
    EXPECT_EQ(Views().TopShowing(), Screen("C"));
    EXPECT_EQ(Views().ShowingCount(), 1u);
    recorder->heard.clear();

    ASSERT_TRUE(manager->ShowScreen("C", false));
    EXPECT_FALSE(Shown("C"));
    EXPECT_FALSE(Views().IsTransitioning());
    EXPECT_EQ(Views().ShowingCount(), 0u);
    // Hiding the last screen is allowed and leaves an empty stack, whose top is null.
    EXPECT_EQ(Views().TopShowing(), nullptr);
    EXPECT_TRUE(recorder->heard.empty());

    ASSERT_TRUE(manager->ShowScreen("A", true)) << "with nothing shown there is nothing to hide first";
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{At(world.FrameCount(), "A", "WillAppear")}));
}

TEST_F(ScreensTest, HidingAScreenBelowTheTopKeepsTheTopOnTheStack) {
    Load();
    // Has to be set before the first step, when the default screens are chosen.
    Screen("B")->m_data.m_isDefault = true;  // two screens shown at start, B on top
    Settle();
    ASSERT_EQ(Views().ShowingCount(), 2u);
    ASSERT_EQ(Views().TopShowing(), Screen("B"));

    // Not the screen on top, so simply removing the last entry of the stack would drop B instead
    // of A.
    ASSERT_TRUE(manager->ShowScreen("A", false));
    Settle();
    EXPECT_FALSE(Shown("A"));
    EXPECT_EQ(Views().ShowingCount(), 1u);
    EXPECT_EQ(Views().TopShowing(), Screen("B")) << "the hidden screen left, not the one on top";

    recorder->heard.clear();
    const long long t0 = world.FrameCount();
    ASSERT_TRUE(manager->ShowScreen("C", true));
    // Showing C hides the screen on top. The single event for B shows that no entry for A was left
    // behind in the stack.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{At(t0, "B", "WillDisappear")}));
    Settle();
    EXPECT_FALSE(Shown("A"));
    EXPECT_FALSE(Shown("B"));
    EXPECT_TRUE(Shown("C"));
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{At(t0, "B", "WillDisappear"), At(t0 + 4, "B", "DidDisappear")}));
}

TEST_F(ScreensTest, AScreenHiddenWhileItAppearsEndsHiddenAndNeverAppears) {
    Load();
    manager->m_isStackable = true;
    Settle();
    recorder->heard.clear();
    const long long t0 = world.FrameCount();
    ASSERT_TRUE(manager->ShowScreen("B", true));
    Step();
    ASSERT_TRUE(manager->ShowScreen("B", false)) << "a stackable manager takes it mid-transition";
    // The 0.5 s hide ends before the 1 s show it interrupted; the show's end changes nothing.
    Step(8);
    EXPECT_FALSE(Views().IsTransitioning());
    EXPECT_FALSE(Shown("B"));
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{At(t0, "B", "WillAppear"), At(t0 + 1, "B", "WillDisappear"),
                                                         At(t0 + 5, "B", "DidDisappear")}));
    EXPECT_EQ(Views().ShowingCount(), 1u);
    EXPECT_EQ(Views().TopShowing(), Screen("A"));
}

TEST_F(ScreensTest, AListenerMaySwitchAgainWhenATransitionEnds) {
    Load();
    Settle();
    // Starts as true so that the test also fails when the listener is never called.
    bool transitioningThen = true;
    bool switched = false;
    // The lambda refers to locals of this test, so the world may not be stepped once the body has
    // returned.
    recorder->react = [&](std::string_view id, ViewState state) {
        if (id != "B" || state != ViewState::DidAppear) return;
        transitioningThen = Views().IsTransitioning();
        // This manager is not stackable and would refuse during a transition, so success depends
        // on the old one being closed before its listeners are told.
        switched = manager->ShowScreen("C", true);
    };
    ASSERT_TRUE(manager->ShowScreen("B", true));
    // The listener starts B's hide within the step that ends B's show, so the manager is
    // transitioning again when that step returns, and this keeps stepping until the hide is over
    // too.
    Settle();
    EXPECT_FALSE(transitioningThen) << "the transition that ends is over for its listeners";
    EXPECT_TRUE(switched);
    EXPECT_TRUE(Shown("C"));
    EXPECT_FALSE(Shown("B"));
    EXPECT_EQ(Views().TopShowing(), Screen("C"));
}

TEST_F(ScreensTest, DestroyedScreensAreLeftOutSilently) {
    Load();
    Settle();
    // Created after the scene has settled, so the final count covers only what the destroyed
    // screens could have caused.
    Platform::LogCapture log;
    recorder->heard.clear();
    const long long t0 = world.FrameCount();
    ASSERT_TRUE(manager->ShowScreen("B", true));
    Step();
    Obj("Canvas/ScreenA").Destroy();  // while its hide tween plays
    Settle();
    // A's DidDisappear never comes, and B still finishes on frame 6 as it would have with A alive:
    // losing one side of a transition neither stalls nor shortens it.
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{At(t0, "A", "WillDisappear"), At(t0, "B", "WillAppear"),
                                                         At(t0 + 6, "B", "DidAppear")}));
    EXPECT_EQ(Views().ViewCount(), 2u);

    Obj("Canvas/ScreenB").Destroy();  // the top of the stack
    Step();
    // Ids of destroyed screens are refused in both directions, like ids that were never
    // registered.
    EXPECT_FALSE(manager->ShowScreen("B", false));
    EXPECT_FALSE(manager->ShowScreen("A", true));
    // The destroyed screen was the top of the stack, so there is nothing to hide first; the count
    // of 1 shows that its entry is gone.
    ASSERT_TRUE(manager->ShowScreen("C", true));
    EXPECT_TRUE(Shown("C"));
    EXPECT_EQ(Views().ShowingCount(), 1u);
    EXPECT_EQ(Views().TopShowing(), Screen("C"));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ScreensTest, ASecondScreenUnderATakenIdIsReportedOnceAndLeftOut) {
    // Must exist before the first step, because the clash is found when the screens are registered
    // at the start of the scene.
    Platform::LogCapture log;
    Load("duplicates");
    Step();
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining("view id \"Menu\" of Canvas/Second is already taken by Canvas/First"), 1);
    EXPECT_EQ(Views().ViewCount(), 2u) << "ids are exact: \"menu\" is another screen; a screen listed twice counts once";
    EXPECT_TRUE(Obj("Canvas/First").ActiveSelf());
    EXPECT_FALSE(Obj("Canvas/Other").ActiveSelf());
    EXPECT_EQ(Views().ShowingCount(), 1u);

    // The id belongs to the screen registered first, so this hides First and does not reach
    // Second.
    ASSERT_TRUE(manager->ShowScreen("Menu", false));
    EXPECT_FALSE(Obj("Canvas/First").ActiveSelf());
    EXPECT_TRUE(Obj("Canvas/Second").ActiveSelf()) << "left out: as authored";
}

TEST_F(ScreensTest, TheBehavioursAreRegisteredWithTheirFieldNames) {
    struct Type {
        const char* name;
        const char* fields;  // the written defaults
    };
    // Scenes refer to types and fields by these names and leave out values that are at their
    // default, so renaming a field or changing a default alters what existing scenes mean.
    const Type types[] = {
        {"CScreenManager",
         R"({"m_transitionType":"Simultaneous","m_viewComponents":[],"m_isStackable":false,)"
         R"("m_onShowTweenId":"onshowscreen","m_onHideTweenId":"onhidescreen"})"},
        {"CScreen", R"({"m_data":{"m_viewId":"","m_isDefault":false}})"},
        {"ScreenNavigator",
         R"({"m_data":{"m_viewId":"","m_flag":true,"m_sfx":{"m_sfxName":"","m_loopCount":0,"m_isFadeOnPlay":false,)"
         R"("m_delay":0,"m_shouldUnique":false,"m_shouldStop":false}},"m_listeners":[]})"},
    };
    for (const Type& t : types) {
        const Platform::TypeInfo* info = world.Context().Types().Find(t.name);
        ASSERT_NE(info, nullptr) << t.name;
        // Created through the registry without a scene or an owner, so what is written are the
        // values of a new behaviour.
        auto behaviour = info->create();
        // Compared as whole text, so an added field or a different order of fields fails as well
        // as a changed value.
        EXPECT_EQ(info->write(*behaviour).dump(), t.fields) << t.name;
        // The cast succeeds for CScreen and ScreenNavigator and must fail for CScreenManager, so a
        // screen manager cannot be listed among the views of another one.
        EXPECT_EQ(dynamic_cast<ViewComponent*>(behaviour.get()) != nullptr, std::string(t.name) != "CScreenManager")
            << t.name << ": screen managers may list screens and navigators only";
    }
}

}  // namespace
}  // namespace Velmora::UI
