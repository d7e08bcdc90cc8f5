// The particle effects in a fixture scene loaded by the real scene loader and stepped by a
// real world: one controller of each kind, a selector over two small effects, and a scene of
// faulty effects that must each say what is wrong and leave the scene running.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/AppEnvironment.h"
#include "platform/ContentChecker.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/PngCodec.h"
#include "platform/SceneDump.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdConfetti.h"
#include "pretend/components/PtdDust.h"
#include "pretend/components/PtdParticle.h"
#include "pretend/components/PtdParticleController.h"
#include "pretend/components/PtdParticleSelector.h"
#include "pretend/components/PtdSplash.h"
#include "pretend/components/PtdSpread.h"
#include "pretend/components/PtdTwinkle.h"
#include "support/NoEngineStarter.h"

namespace Velmora::Pretend {
namespace {

namespace fs = std::filesystem;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using Range = PtdParticleController::ParticleRangeCustomization;

// Content root that Open loads from. Tests that need a scene of their own copy its templates and
// art into a temporary folder, so nothing is written here.
const fs::path kFixture = fs::path(VELMORA_FIXTURES_DIR) / "particles";

// Each test gets its own context and data folder, but no world: Open or the test itself makes one.
// Effects are started through events sent to the game controller and then advanced frame by frame,
// so a test decides exactly how much time has passed.
class ParticlesTest : public ::testing::Test {
protected:
    // Frame counts below read as time through this value: 60 frames are one second, so Step(600)
    // is ten seconds and Step(30) half a second.
    static constexpr float kDt = 1.0f / 60.0f;

    // The types must be registered before a scene is loaded, because scene files name their
    // behaviours by type, as in "type": "PtdParticleController".
    void SetUp() override {
        Platform::RegisterPlatformTypes(m_context.Types());
        RegisterFrameworkTypes(m_context.Types());
        // The process id and the test name keep test processes that run side by side out of each
        // other's folder. A parameterised test has a slash in its name, so its path is one level
        // deeper, which create_directories makes as well.
        m_dir = fs::temp_directory_path() / ("velmora-particles-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run may exist. On a missing path
        // remove_all does nothing.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_context.Environment().SetDataFolder(m_dir);
    }
    // The world goes first, while the context and the data folder it was given still exist. The
    // seed is shared by the whole process, so a test that called SeedAll would otherwise set the
    // random draws of the next one.
    void TearDown() override {
        m_world.reset();
        Platform::Guid::UnseedAll();
        fs::remove_all(m_dir);
    }

    // Builds a fresh world, loads the scene and runs one frame before it looks for the game
    // controller. The ASSERT macros only work in a function that returns void, which is why the
    // result is handed over in m_gc.
    void Open(const std::string& scene) {
        m_world = std::make_unique<Platform::World>(m_context);
        m_world->SetScreenSize({1080, 1920});
        ASSERT_TRUE(m_world->Scenes().SetContentFolder(kFixture));
        ASSERT_TRUE(m_world->Scenes().LoadSceneNow(scene));
        m_world->Step(kDt);  // the scene starter starts the game
        // The scene needs a root object named Game, since the result of the lookup is used without
        // a check.
        m_gc = m_world->FindByPath("Game")->GetBehaviour<PtdGameController>();
        ASSERT_NE(m_gc, nullptr);
    }
    // Names are relative to Canvas/Main. An unknown name fails the test through EXPECT, as ASSERT
    // cannot be used in a function that returns a value, and null is returned.
    SceneObject* Obj(const std::string& name) const {
        SceneObject* o = m_world->FindByPath("Canvas/Main/" + name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // The object has to exist and carry a controller, because both pointers are dereferenced.
    // Effects that are hidden while idle are found this way too.
    PtdParticleController& Controller(const std::string& name) const {
        return *Obj(name)->GetBehaviour<PtdParticleController>();
    }
    // The event goes out in the name of the Sender object and is handled before this returns: the
    // tests check the effect right after it, without a step in between.
    void Send(const std::string& eventId) {
        m_gc->BroadcastEvent(*Obj("Sender")->GetBehaviour<PtdObject>(), BaseSenderEv("test", eventId));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_world->Step(kDt);
    }
    // Steps until the effect is idle again, at most `frames` frames; false when it is not.
    bool StepUntilDone(const std::string& name, int frames) {
        // The state is checked before each step, so no frame runs after the effect has ended. An
        // effect that never started counts as done at once, so callers first make sure that it is
        // running.
        for (int i = 0; i < frames && Controller(name).IsAnimated(); ++i) Step();
        return !Controller(name).IsAnimated();
    }
    // Resolves the controller's handles into plain pointers, in the controller's order, so index 3
    // is the object named particle3. The pointers hold only as long as the world does.
    std::vector<PtdParticle*> Particles(const std::string& name) const {
        std::vector<PtdParticle*> out;
        for (const auto& h : Controller(name).GetParticles()) out.push_back(h.Get());
        return out;
    }

    fs::path m_dir;
    // Declared before m_world, so it is destroyed after it; the world is built on this context.
    Platform::GameContext m_context;
    std::unique_ptr<Platform::World> m_world;
    // Belongs to the world and is set anew by each Open, so it must not be used once m_world has
    // been reset.
    PtdGameController* m_gc = nullptr;
};

TEST_F(ParticlesTest, EachControllerMakesItsParticlesFromTheTemplateAndWaitsHidden) {
    // Created before the scene is opened, so that messages from loading and from setting up the
    // effects are counted as well.
    LogCapture log;
    Open("particles");
    EXPECT_EQ(m_world->Scenes().TakeProblems(), std::vector<std::string>{});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // The number is the total expected for each effect; Leaves is the one whose template brings
    // its own particle behaviour.
    const std::vector<std::pair<std::string, int>> effects = {
        {"Confetti", 30}, {"Dust", 12}, {"Splash", 12}, {"Spread", 12}, {"Twinkle", 12}, {"Leaves", 4}};
    for (const auto& [name, total] : effects) {
        SCOPED_TRACE(name);
        SceneObject* object = Obj(name);
        EXPECT_FALSE(object->ActiveSelf()) << "an idle effect is hidden";
        const std::vector<PtdParticle*> particles = Particles(name);
        ASSERT_EQ(static_cast<int>(particles.size()), total);
        for (int i = 0; i < total; ++i) {
            PtdParticle* particle = particles[static_cast<std::size_t>(i)];
            ASSERT_NE(particle, nullptr);
            EXPECT_EQ(particle->Object().Name(), "particle" + std::to_string(i));
            EXPECT_EQ(particle->Object().Parent(), object);
            EXPECT_FALSE(particle->Object().ActiveSelf());
            EXPECT_FALSE(particle->GetImage()->RaycastTarget()) << "particles never take a touch";
            // One behaviour exactly: had the controller added its own to a template that already
            // has one, as in Leaves, there would be two.
            EXPECT_EQ(particle->Object().GetBehaviours<PtdParticle>().size(), 1u);
        }
        // Because the template is used as particle0, 30 confetti make 30 children; 31 would mean
        // that the template was left over beside its copies.
        EXPECT_EQ(object->ChildCount(), static_cast<std::size_t>(total))
            << "the template itself is the first";
    }
    // The kinds that add their own behaviour, and the one the leaf template brings.
    EXPECT_NE(dynamic_cast<PtdConfetti*>(Particles("Confetti")[29]), nullptr);
    EXPECT_NE(dynamic_cast<PtdDust*>(Particles("Dust")[0]), nullptr);
    EXPECT_NE(dynamic_cast<PtdSplash*>(Particles("Splash")[0]), nullptr);
    EXPECT_NE(dynamic_cast<PtdSpread*>(Particles("Spread")[0]), nullptr);
    EXPECT_NE(dynamic_cast<PtdTwinkle*>(Particles("Twinkle")[0]), nullptr);
    EXPECT_NE(dynamic_cast<PtdConfetti*>(Particles("Leaves")[3]), nullptr);
    // Sprites at native size times the ratio: 48 x 48 art at half size.
    EXPECT_EQ(Particles("Dust")[0]->Object().Rect().SizeDelta(), (Platform::Vector2{24, 24}));
    EXPECT_EQ(Particles("Splash")[0]->Object().Rect().SizeDelta(), (Platform::Vector2{48, 48}));
}

// One row of expected values. The ranges are whole numbers in the units of the controller; a show
// delay of {0, 60}, for instance, is 0 to 0.6 seconds.
struct KindDefaults {
    const char* name;
    float alphaInc;
    Range showDelay, speedX, speedY;
};
// GoogleTest finds this by its name and signature and prints the kind in a failure message, where
// it would otherwise print the raw bytes of the struct.
void PrintTo(const KindDefaults& k, std::ostream* os) {
    *os << k.name;
}

// WithParamInterface adds the parameter to the existing fixture, so the plain tests can go on
// using ParticlesTest without one.
class ParticleDefaultsTest : public ParticlesTest, public ::testing::WithParamInterface<KindDefaults> {};

// Reads the ranges back from every particle and not from the controller, so it also shows that the
// chosen values reached each of them.
TEST_P(ParticleDefaultsTest, EachKindHasItsOwnDefaultsUnlessTheControllerSetsARange) {
    Open("particles");
    const KindDefaults& k = GetParam();
    for (PtdParticle* particle : Particles(k.name)) {
        EXPECT_FLOAT_EQ(particle->AlphaInc(), k.alphaInc);
        EXPECT_EQ(particle->ShowDelay(), k.showDelay);
        EXPECT_EQ(particle->SpeedXRange(), k.speedX);
        EXPECT_EQ(particle->SpeedYRange(), k.speedY);
    }
}

// The columns are name, alpha step, show delay, x range and y range. Spread uses its x range as
// flight time in hundredths of a second, so {50, 60} means 0.5 to 0.6 seconds. The kind's name
// ends the test name, and GoogleTest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParticleDefaultsTest,
    ::testing::Values(KindDefaults{"Confetti", 1, {1, 1}, {20, 50}, {70, 400}},
                      KindDefaults{"Dust", 4, {0, 60}, {1, 40}, {20, 80}},
                      KindDefaults{"Splash", 4, {0, 300}, {0, 180}, {220, 400}},
                      // The fixture's Spread sets its flight time (50, 60); the rest stays.
                      KindDefaults{"Spread", 20, {0, 200}, {50, 60}, {0, 0}},
                      KindDefaults{"Twinkle", 0, {0, 250}, {11, 11}, {11, 11}}),
    [](const ::testing::TestParamInfo<KindDefaults>& info) { return std::string(info.param.name); });

TEST_F(ParticlesTest, ConfettiWithTheDefaultDelayAllStartAfterOneHundredthOfASecond) {
    Open("particles");
    Send("ev_confetti");
    EXPECT_TRUE(Obj("Confetti")->ActiveSelf());
    EXPECT_TRUE(Controller("Confetti").IsAnimated());
    // Confetti's delay range {1, 1} leaves nothing to chance: one hundredth of a second for each
    // particle. Until it runs out the effect object is shown but its particles are not.
    for (PtdParticle* p : Particles("Confetti")) {
        ASSERT_TRUE(p->TimerLeft().has_value());
        EXPECT_FLOAT_EQ(*p->TimerLeft(), 0.01f);
        EXPECT_FALSE(p->Object().ActiveSelf());
    }
    Step();  // 1/60 s is past 0.01 s
    for (PtdParticle* p : Particles("Confetti")) {
        EXPECT_TRUE(p->Object().ActiveSelf());
        EXPECT_TRUE(p->IsPlaying());
        EXPECT_FLOAT_EQ(p->Alpha(), 1.0f) << "confetti shows at once";
    }
    // They start above the area and fall into it.
    const float startY = Particles("Confetti")[0]->Object().Rect().AnchoredPosition().y;
    EXPECT_GE(startY, 800 + 30);
    // Only the direction is checked, as the speeds are drawn at random: after ten more frames the
    // first particle must be lower than where it started.
    Step(10);
    EXPECT_LT(Particles("Confetti")[0]->Object().Rect().AnchoredPosition().y, startY);
}

// Follows a looping effect through a run, a stop and a second start. The end is seen in the log,
// in the hidden object and in the counter, which must be back at zero for the next run to count
// correctly.
TEST_F(ParticlesTest, StopEndsTheLoopAndTheParticlesFinishTheirCycle) {
    LogCapture log;
    Open("particles");
    Send("ev_twinkle");
    // Looping: after several cycles' worth of time the effect still runs.
    Step(600);
    EXPECT_TRUE(Controller("Twinkle").IsAnimated());
    EXPECT_EQ(log.CountContaining("PARTICLE DONE"), 0);
    Send("ev_twinkle_stop");
    EXPECT_TRUE(Controller("Twinkle").IsAnimated()) << "a stop lets the running cycle finish";
    ASSERT_TRUE(StepUntilDone("Twinkle", 600));
    // The line belongs to the effect and not to its particles: twelve twinkles finish, yet it is
    // logged once.
    EXPECT_EQ(log.CountContaining("PARTICLE DONE"), 1);
    EXPECT_FALSE(Obj("Twinkle")->ActiveSelf());
    EXPECT_EQ(Controller("Twinkle").TotalDone(), 0);
    for (PtdParticle* p : Particles("Twinkle")) EXPECT_FALSE(p->Object().ActiveSelf());

    // A start after a stop loops again, as configured.
    Send("ev_twinkle");
    // Ten more seconds without an end show that the stop applied to that one run and did not
    // switch looping off for good.
    Step(600);
    EXPECT_TRUE(Controller("Twinkle").IsAnimated());
}

TEST_F(ParticlesTest, LoopingParticlesStoppedWhileWaitingStillShowOnceAndThenFinish) {
    Open("particles");
    Send("ev_twinkle");
    // Every twinkle waits up to 2.5 s before it shows; stop at once, while all of them wait.
    for (PtdParticle* p : Particles("Twinkle")) ASSERT_TRUE(p->IsWaiting());
    Send("ev_twinkle_stop");
    // A particle plays for many frames and is seen again in each, so a set is used to count it
    // once. The loop steps by hand because StepUntilDone would not let the test look at the
    // particles between frames.
    std::set<PtdParticle*> shown;
    for (int i = 0; i < 600 && Controller("Twinkle").IsAnimated(); ++i) {
        Step();
        for (PtdParticle* p : Particles("Twinkle"))
            if (p->IsPlaying()) shown.insert(p);
    }
    EXPECT_FALSE(Controller("Twinkle").IsAnimated());
    EXPECT_EQ(shown.size(), Particles("Twinkle").size()) << "every particle showed once";
}

// Runs the effects one after the other, each up to its end, so the four log lines at the bottom
// are one for each. Twenty seconds is the limit for a single effect.
TEST_F(ParticlesTest, AnEffectThatDoesNotLoopEndsOnItsOwn) {
    LogCapture log;
    Open("particles");
    const std::vector<std::pair<std::string, std::string>> effects = {
        {"Dust", "ev_dust"}, {"Splash", "ev_splash"}, {"Spread", "ev_spread"}, {"Leaves", "ev_leaves"}};
    for (const auto& [name, eventId] : effects) {
        SCOPED_TRACE(name);
        Send(eventId);
        EXPECT_TRUE(Controller(name).IsAnimated());
        EXPECT_TRUE(StepUntilDone(name, 60 * 20));
        EXPECT_FALSE(Obj(name)->ActiveSelf());
    }
    EXPECT_EQ(log.CountContaining("PARTICLE DONE"), 4);
}

TEST_F(ParticlesTest, SplashIsThrownUpFromTheCentreAndSpreadFliesPastTheEdge) {
    Open("particles");
    Send("ev_splash");
    Send("ev_spread");
    // Two frames are 1/30 of a second, while a splash may wait up to 3 seconds. Particles that
    // have not shown yet are checked too, so their gravity, target and flight time must already be
    // drawn when the effect starts.
    Step(2);
    for (PtdParticle* p : Particles("Splash")) {
        auto* splash = dynamic_cast<PtdSplash*>(p);
        // The upper bound is exclusive, here and for the target and the flight time below, so 20
        // itself must not come up.
        EXPECT_GE(splash->Gravity(), 10);
        EXPECT_LT(splash->Gravity(), 20);
    }
    for (PtdParticle* p : Particles("Spread")) {
        auto* spread = dynamic_cast<PtdSpread*>(p);
        // 300 x 300: one target beyond 150 + 50 on its axis, the other within 150 + 100.
        const float far = std::max(std::abs(spread->TargetX()), std::abs(spread->TargetY()));
        EXPECT_GE(far, 200.0f);
        EXPECT_LT(far, 250.0f);
        EXPECT_GE(spread->FlightTime(), 0.5f);
        EXPECT_LT(spread->FlightTime(), 0.6f);
    }
}

TEST_F(ParticlesTest, AStartWhileRunningIsIgnoredUnlessTheEffectResetsOnStart) {
    LogCapture log;
    Open("particles");
    // Confetti does not reset on start: a second start changes nothing.
    Send("ev_confetti");
    Step(30);
    const float y = Particles("Confetti")[0]->Object().Rect().AnchoredPosition().y;
    // Called on the controller directly because the return value matters: the event is reported as
    // taken even though the running effect ignores it.
    EXPECT_TRUE(
        Controller("Confetti").OnReceiveEvent(BaseSenderEv("test", "ev_confetti"), EventScope::Global));
    EXPECT_FLOAT_EQ(Particles("Confetti")[0]->Object().Rect().AnchoredPosition().y, y);
    EXPECT_TRUE(Particles("Confetti")[0]->IsPlaying());
    EXPECT_EQ(log.CountContaining("PARTICLE DONE"), 0);

    // Spread does: the running effect ends and every particle starts over, waiting again.
    Send("ev_spread");
    Step(40);
    bool anyPlaying = false;
    for (PtdParticle* p : Particles("Spread")) anyPlaying |= p->IsPlaying();
    // Guards the check that follows: if each particle were still waiting, a restart that did
    // nothing would look the same as a real one.
    ASSERT_TRUE(anyPlaying);
    Send("ev_spread");
    // The restart ends the running effect first, which logs the first line. The second comes when
    // the restarted run finishes by itself.
    EXPECT_EQ(log.CountContaining("PARTICLE DONE"), 1);
    EXPECT_TRUE(Controller("Spread").IsAnimated());
    EXPECT_TRUE(Obj("Spread")->ActiveSelf());
    for (PtdParticle* p : Particles("Spread")) {
        EXPECT_TRUE(p->IsWaiting());
        EXPECT_EQ(p->Object().Rect().AnchoredPosition(), (Platform::Vector2{0, 0}));
    }
    EXPECT_TRUE(StepUntilDone("Spread", 600));
    EXPECT_EQ(log.CountContaining("PARTICLE DONE"), 2);
}

// GetIndex gives the position of the first idle effect, or -1 when there is none. With PopA at 0
// and PopB at 1, two events take it from 0 to 1 and then to -1; it is back at 0 as soon as PopA
// has finished.
TEST_F(ParticlesTest, TheSelectorStartsTheFirstIdleEffectAndNothingWhenAllAreBusy) {
    Open("particles");
    auto& chooser = *Obj("Chooser")->GetBehaviour<PtdParticleSelector>();
    EXPECT_EQ(chooser.GetIndex(), 0);
    Send("ev_pop");
    EXPECT_TRUE(Controller("PopA").IsAnimated());
    EXPECT_FALSE(Controller("PopB").IsAnimated());
    EXPECT_EQ(chooser.GetIndex(), 1);
    Send("ev_pop");
    EXPECT_TRUE(Controller("PopB").IsAnimated());
    EXPECT_EQ(chooser.GetIndex(), -1);
    Step(5);
    // No frame runs between this reading and the comparison, so a restarted particle would show as
    // a jump in x.
    const float x = Particles("PopA")[0]->Object().Rect().AnchoredPosition().x;
    // All busy: the event is taken and nothing is restarted.
    EXPECT_TRUE(chooser.OnReceiveEvent(BaseSenderEv("test", "ev_pop"), EventScope::Global));
    EXPECT_FLOAT_EQ(Particles("PopA")[0]->Object().Rect().AnchoredPosition().x, x);
    EXPECT_FALSE(chooser.OnReceiveEvent(BaseSenderEv("test", "ev_other"), EventScope::Global));
    ASSERT_TRUE(StepUntilDone("PopA", 600));
    EXPECT_EQ(chooser.GetIndex(), 0) << "idle again";
}

TEST_F(ParticlesTest, ALimitedSpriteSelectionGivesEveryParticleOneOfThoseSprites) {
    // The draws are random: a fixed seed keeps the rare run that misses a sprite out.
    Platform::Guid::SeedAll(11);
    Open("particles");
    const std::vector<std::string>& sprites = Controller("Confetti").m_sprites;
    std::set<std::string> before, after;
    for (PtdParticle* p : Particles("Confetti")) before.insert(p->GetImage()->Sprite());
    // The list has at least five entries, since index 4 is read below, but only four different
    // pictures: one of them is listed more than once.
    EXPECT_EQ(before.size(), 4u) << "30 particles over the list's 4 different sprites";
    // The limit takes effect at once, without a step, and even though the effect itself is idle.
    Send("ev_limit");
    for (PtdParticle* p : Particles("Confetti")) after.insert(p->GetImage()->Sprite());
    const std::set<std::string> allowed = {sprites[2], sprites[3], sprites[4]};
    for (const std::string& s : after) EXPECT_TRUE(allowed.count(s)) << s;
    EXPECT_EQ(after.size(), 3u) << "30 draws over three sprites meet each";
}

// Covers the three ways a colour can come out: an entry with a colour tints the sprite, a missing
// entry leaves the template's colour, and a white entry leaves whatever colour the image had
// before.
TEST_F(ParticlesTest, AColourEntryTintsItsSpriteAndWhiteLeavesThePreviousColour) {
    Open("particles");
    // The splash template is lime; its one colour is blueberry for sprite 0, and sprite 1 has none.
    for (PtdParticle* p : Particles("Splash")) {
        const Platform::Color c = p->GetImage()->GetColor();
        if (p->GetImage()->Sprite() == "art/dot") {
            EXPECT_NEAR(c.b, 1.0f, 1e-3) << "blueberry";
            // 0x4F is 79, so red is about 0.31; the 0xD9 in the other branch is 217, a green of
            // about 0.85.
            EXPECT_NEAR(c.r, 0x4F / 255.0f, 1e-3);
        } else {
            EXPECT_NEAR(c.g, 0xD9 / 255.0f, 1e-3) << "the template's lime stays";
        }
    }
    // White: the previous colour stays. Give a particle a colour, then a white entry.
    PtdParticleController& confetti = Controller("Confetti");
    confetti.m_colors[1] = Platform::Color{1, 1, 1};
    PtdParticle* first = Particles("Confetti")[0];
    first->GetImage()->SetColor({0.2f, 0.3f, 0.4f, 0.0f});
    // Both ends of the range count, so 0 to 1 allows sprites 0 and 1. The range set in the scene
    // draws sprites 2 to 4, whose colours this test does not control.
    confetti.m_limitSpriteSelectionEvs[0].m_limitStart = 0;
    confetti.m_limitSpriteSelectionEvs[0].m_limitEnd = 1;
    Send("ev_limit");
    // Sprite 0 or 1: both entries white now.
    EXPECT_EQ(first->GetImage()->GetColor(), (Platform::Color{0.2f, 0.3f, 0.4f, 0.0f}));
}

TEST_F(ParticlesTest, FaultyEffectsEachSayWhatIsWrongAndTheSceneRuns) {
    LogCapture log;
    Open("bad");
    struct Case {
        const char* object;
        LogLevel level;
        const char* text;
    };
    // Three of these are errors, which is the number still expected at the end of the test. In
    // those cases the effect cannot make particles at all; the warnings are for settings it can
    // work with.
    const std::vector<Case> cases = {
        {"NoTemplate", LogLevel::Error, "m_template is not set"},
        {"NoImage", LogLevel::Error, "has no Image on its root object"},
        {"NoBehaviour", LogLevel::Error, "carries no particle behaviour, which the type FireFlies needs"},
        {"None", LogLevel::Warning, "m_total is 0, no particles"},
        {"Negative", LogLevel::Warning, "m_total is -3, no particles"},
        {"NoSprites", LogLevel::Warning, "m_sprites is empty, the particles keep the template's picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const std::string prefix = std::string("PtdParticleController on Canvas/Main/") + c.object + ": ";
        int lines = 0;
        // rfind with position 0 matches only at the start of the line. The prefix ends in a colon
        // and a space, so an object whose name merely begins the same way is not counted.
        for (const auto& line : log.Lines())
            if (line.text.rfind(prefix, 0) == 0) {
                ++lines;
                EXPECT_EQ(line.level, c.level);
                EXPECT_NE(line.text.find(c.text), std::string::npos) << line.text;
            }
        EXPECT_EQ(lines, 1);
    }
    // Nothing made for the faulty ones; the template's picture kept where there are no sprites.
    for (const char* name : {"NoTemplate", "NoImage", "NoBehaviour", "None", "Negative"}) {
        EXPECT_TRUE(Controller(name).GetParticles().empty()) << name;
        // The template must not stay behind as a child either, even where it was loaded and then
        // turned down, as for NoImage.
        EXPECT_EQ(Obj(name)->ChildCount(), 0u) << name;
    }
    ASSERT_EQ(Controller("NoSprites").GetParticles().size(), 4u);
    for (const auto& h : Controller("NoSprites").GetParticles())
        EXPECT_EQ(h->GetImage()->Sprite(), "art/dot");

    // A start on each: those without particles show and run with nothing to update.
    Send("ev_go");
    Step(120);
    for (const char* name : {"NoTemplate", "NoImage", "NoBehaviour", "None"}) {
        // An effect ends when its particles have finished. With no particles nothing finishes, so
        // it is still running after two seconds.
        EXPECT_TRUE(Controller(name).IsAnimated()) << name;
        EXPECT_TRUE(Obj(name)->ActiveSelf()) << name;
    }
    EXPECT_TRUE(StepUntilDone("NoSprites", 600));
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << "no more errors while running";
}

TEST_F(ParticlesTest, ATemplateThatCannotBeLoadedIsOneError) {
    // Sets up a bare world without a scene, so that InitComponent can be called directly on a
    // controller filled in by hand.
    m_world = std::make_unique<Platform::World>(m_context);
    ASSERT_TRUE(m_world->Scenes().SetContentFolder(kFixture));
    // Starts only now, so messages from setting the content folder do not reach the comparison
    // with the total number of lines below.
    LogCapture log;
    SceneObject* holder = m_world->CreateObject("Holder");
    auto* controller = holder->AddBehaviour<PtdParticleController>();
    controller->m_template.path = "templates/nothing_here.json";
    controller->m_total = 5;
    controller->m_sprites = {"art/dot"};
    PtdGameController gc;
    Testing::NoEngineStarter starter;
    controller->InitComponent(starter, gc);
    // The engine layer names the file it could not read; the effect says which effect has none.
    std::vector<std::string> ours;
    // The message about the unreadable file does not name the object, so picking the lines with
    // Holder in them leaves just the effect's own.
    for (const auto& line : log.Lines())
        if (line.text.find("Holder") != std::string::npos) ours.push_back(line.text);
    EXPECT_EQ(ours,
              std::vector<std::string>{"PtdParticleController on Holder: m_template "
                                       "\"templates/nothing_here.json\" cannot be loaded, no particles"});
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(log.Lines().size()));
    EXPECT_TRUE(controller->GetParticles().empty());
    EXPECT_FALSE(holder->ActiveSelf());
}

TEST_F(ParticlesTest, TooManyParticlesAreHeldToTheLimitWithOneError) {
    m_world = std::make_unique<Platform::World>(m_context);
    const fs::path content = m_dir / "content";
    fs::create_directories(content / "scenes");
    // Without the recursive option fs::copy makes the target folder and copies the files directly
    // inside it, but no subfolders.
    fs::copy(kFixture / "templates", content / "templates");
    fs::copy(kFixture / "art", content / "art");
    // The stream is a temporary that ends with the statement, so the file is written out and
    // closed before the scene is loaded.
    std::ofstream(content / "build.json") << R"({ "scenes": ["many"] })";
    std::ofstream(content / "app.json") << R"({ "referenceResolution": [1080, 1920] })";
    std::ofstream(content / "scenes" / "many.json") << R"({ "format": "velmora-scene/1", "objects": [
        { "name": "Many", "behaviours": [ { "type": "PtdParticleController", "m_template": "templates/dot.json",
          "m_total": 2001 } ] } ] })";
    ASSERT_TRUE(m_world->Scenes().SetContentFolder(content));
    ASSERT_TRUE(m_world->Scenes().LoadSceneNow("many"));
    const std::vector<std::string> problems = m_world->Scenes().TakeProblems();
    // 2001 is one above the limit. Loading still succeeds; the problem is reported with the path
    // of the field in the scene file.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(
                  "/objects/0/behaviours/0/m_total: 2001 particles is more than the 2000 one effect may "
                  "have; it has 2000"),
              std::string::npos)
        << problems[0];
    // The field itself is cut down during loading, before any frame has run, so the particles are
    // later made from the corrected number.
    EXPECT_EQ(m_world->FindByPath("Many")->GetBehaviour<PtdParticleController>()->m_total, 2000);
}

TEST_F(ParticlesTest, TheContentCheckNamesEachMissingSpriteAndATemplateFileThatIsNotThere) {
    const fs::path content = m_dir / "content";
    fs::create_directories(content / "scenes");
    fs::copy(kFixture / "templates", content / "templates");
    fs::copy(kFixture / "art", content / "art");
    std::ofstream(content / "build.json") << R"({ "scenes": ["names"] })";
    std::ofstream(content / "app.json") << R"({ "referenceResolution": [1080, 1920] })";
    std::ofstream(content / "scenes" / "names.json") << R"({ "format": "velmora-scene/1", "objects": [
        { "name": "Fx", "behaviours": [ { "type": "PtdParticleController", "m_template": "templates/dot.json",
          "m_total": 3, "m_sprites": ["art/dot", "art/missing"] } ] },
        { "name": "Gone", "behaviours": [ { "type": "PtdParticleController", "m_template": "templates/gone.json",
          "m_total": 3 } ] } ] })";
    std::vector<std::string> problems;
    // Works on the folder alone, without a world. The first effect has one good sprite and one
    // missing, so the report must point at index 1; the second has a template name without a file.
    Platform::ContentChecker::Run(m_context, content, problems);
    const std::vector<std::string> expected = {
        "scenes/names.json: /objects/0/behaviours/0/m_sprites/1: no sprite \"art/missing\" (no file "
        "art/missing.png)",
        "scenes/names.json: /objects/1/behaviours/0/m_template: no template file \"templates/gone.json\"",
    };
    // The exact count matters as much as the texts: the valid sprite and the valid template must
    // not be reported. The order of the messages is left open.
    ASSERT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
    for (const std::string& line : expected)
        EXPECT_NE(std::find_if(problems.begin(), problems.end(),
                               [&](const std::string& p) { return p.find(line) != std::string::npos; }),
                  problems.end())
            << line << "\n"
            << ::testing::PrintToString(problems);
}

// The dump of a run of the scene: every effect started, then stepped.
class ParticlesRepeatTest : public ParticlesTest {
public:
    // Seeds before Open, because the sprites are already drawn while the scene starts. The world
    // is dropped at the end, so the next call begins from nothing but its seed.
    std::string Run(std::uint64_t seed) {
        Platform::Guid::SeedAll(seed);
        Open("particles");
        for (const char* ev : {"ev_confetti", "ev_dust", "ev_splash", "ev_spread", "ev_twinkle", "ev_leaves"})
            Send(ev);
        Step(90);
        std::string dump = Platform::SceneDump::Build(*m_world).dump();
        m_world.reset();
        return dump;
    }
};

TEST_F(ParticlesRepeatTest, TheSameSeedGivesTheSameFramesAndAnotherSeedOthers) {
    const std::string first = Run(7);
    const std::string again = Run(7);
    const std::string other = Run(8);
    EXPECT_EQ(first, again);
    // Without this, a dump that left the random values out would pass the comparison above. The
    // search for the last confetti particle rules out a dump without particles.
    EXPECT_NE(first, other);
    EXPECT_NE(first.find("Canvas/Main/Confetti/particle29"), std::string::npos);
}

TEST_F(ParticlesTest, RunningEffectsAreDrawn) {
    Platform::Guid::SeedAll(3);
    Open("particles");
    for (const char* ev : {"ev_confetti", "ev_dust", "ev_splash", "ev_spread", "ev_twinkle", "ev_leaves"})
        Send(ev);
    Step(45);
    Platform::SdlRenderer renderer(540, 960);
    ASSERT_TRUE(renderer.IsValid());
    // Half the size the scene was opened with, in the same proportions, and equal to the
    // renderer's size so that the layout fills the picture.
    m_world->SetScreenSize({540, 960});
    renderer.Render(*m_world);
    const fs::path shot = m_dir / "shot.png";
    ASSERT_TRUE(renderer.SavePng(shot.string()));
    // Set the variable to a file path to keep the picture for a look at it; the test's own folder
    // is deleted afterwards. An existing file there is replaced.
    if (const char* keep = std::getenv("VELMORA_PARTICLES_SHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    std::ifstream in(shot, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(Platform::PngCodec::Decode(bytes, w, h, rgba));
    // Anything but the sky backdrop is a particle.
    int drawn = 0;
    // Adds one for each pixel whose three channels together differ from the backdrop by more than
    // 40. A difference of 13 in each gives 39 and is ignored, 14 gives 42 and counts. The bytes
    // are widened to int before the subtraction, so it cannot wrap round.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        drawn += std::abs(rgba[i] - 0xBD) + std::abs(rgba[i + 1] - 0xE8) + std::abs(rgba[i + 2] - 0xFF) > 40;
    EXPECT_GT(drawn, 500);
}

}  // namespace
}  // namespace Velmora::Pretend
