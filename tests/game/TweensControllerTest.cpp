// The tweens controller and the rotation follower in fixture scenes
// (tests/fixtures/pictures/scenes/tweens.json and game_faults.json) run by a real world:
// engine, audio system over the simulated output, scene starter, game controller, the
// object's real tweens.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioSystem.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "core/VelEngine.h"
#include "game/PtdTweensController.h"
#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/EventRecorder.h"

namespace Oakhaven::Nurseryplay {
namespace {

namespace fs = std::filesystem;
using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;
using Velmora::Platform::SceneObject;
using Velmora::Pretend::BaseSenderEv;
using Velmora::Pretend::EventScope;
using Velmora::Pretend::PtdObject;
using Strings = std::vector<std::string>;

const fs::path kFixture = fs::path(VELMORA_FIXTURES_DIR) / "pictures";

class TweensControllerTest : public ::testing::Test {
protected:
    // The length of one frame. Waits in the tests are multiples of it: Step(0.3f) is six frames.
    static constexpr float kDt = 0.05f;

    // The content types have to be known before Open loads a scene that names them, and the
    // recorder is added under the type name the fixtures use for it. The data folder carries the
    // process id and the test's name, so tests running side by side do not share one.
    void SetUp() override {
        Oakhaven::Treatworks::RegisterEveryContentType(m_context.Types());
        m_context.Types().Register<Velmora::Testing::EventRecorder>("TestEventLog");
        m_dir = fs::temp_directory_path() / ("velmora-tweens-controller-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise bring its files
        // into this test.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_context.Environment().SetDataFolder(m_dir);
    }
    void TearDown() override {
        // The world goes first, while the context it was built on and the data folder still exist.
        // The error code overload reports a failed delete in ec, which is ignored here, instead of
        // throwing.
        m_world.reset();
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // Returns void because the ASSERT_ macros need it. Loading has to leave no problems behind, so
    // a mistake in a fixture shows here and not as a strange failure later in the test.
    void Open(const std::string& scene) {
        m_world = std::make_unique<Velmora::Platform::World>(m_context);
        m_world->SetScreenSize({540, 960});
        ASSERT_TRUE(m_world->Scenes().SetContentFolder(kFixture));
        ASSERT_TRUE(m_world->Scenes().LoadSceneNow(scene));
        EXPECT_EQ(m_world->Scenes().TakeProblems(), Strings{});
        m_world->Step(0.0f);  // the scene starter starts the game
        SceneObject* game = m_world->FindByPath("Game");
        m_gc = game ? game->GetBehaviour<Velmora::Pretend::PtdGameController>() : nullptr;
        ASSERT_NE(m_gc, nullptr);
        // Looked up only after the step above, since the engine comes with the started game. Each
        // link of the chain may be null, and the last assertion catches any of them.
        Velmora::Core::VelEngine* engine = Velmora::Core::VelEngine::Instance();
        auto* audio = engine ? engine->GetSystem<Velmora::Audio::AudioSystem>() : nullptr;
        m_sfx = audio ? audio->GetManager<Velmora::Audio::SfxManager>() : nullptr;
        ASSERT_NE(m_sfx, nullptr);
    }
    // Paths are relative to Canvas/Main. A missing object fails the test with its path but still
    // returns null, so callers have to expect that.
    SceneObject* Find(const std::string& path) const {
        SceneObject* o = m_world->FindByPath("Canvas/Main/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Null both when the object is missing, which Find has already reported, and when the object
    // has no such behaviour, which only the caller can report.
    template <class T>
    T* Get(const std::string& path) const {
        SceneObject* o = Find(path);
        return o ? o->GetBehaviour<T>() : nullptr;
    }
    // Needs an open scene whose Listener object carries the recorder, because the result is
    // dereferenced without a check.
    Velmora::Testing::EventRecorder& Heard() const {
        return *Get<Velmora::Testing::EventRecorder>("Listener");
    }
    void Send(const std::string& eventId) {
        m_gc->BroadcastEvent(*Get<PtdObject>("Sender"), BaseSenderEv("test", eventId));
    }
    // Calls the controller directly instead of broadcasting, because the return value, whether it
    // took the event, is what the tests want to see.
    bool Handled(PtdTweensController& controller, const std::string& eventId) {
        return controller.OnReceiveEvent(BaseSenderEv("test", eventId), EventScope::Global);
    }
    void Step(float seconds) {
        // The sum of many 0.05 steps may land just under the wanted time, and a plain comparison
        // would then run one frame too many. The small margin keeps 0.3 at six frames.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) m_world->Step(kDt);
    }
    // Names of the sounds the sources hold now, in the order of the sources. Empty slots and
    // sources without a name are skipped, so a stopped sound simply drops out of the list.
    Strings Holding() const {
        Strings clips;
        for (const auto& h : m_sfx->m_sources)
            if (h && !h->GetAudioName().empty()) clips.push_back(h->GetAudioName());
        return clips;
    }
    float ScaleX(const std::string& path) const { return Find(path)->Rect().LocalScale().x; }
    // The object's own tweener, which is not the one the controller returns from OwnTweener.
    Velmora::Tween::CTweenChainer& Tweener(const std::string& path) const {
        return Get<PtdObject>(path)->Tweener();
    }

    // Declared before the world, so it is destroyed after it.
    Velmora::Platform::GameContext m_context;
    std::unique_ptr<Velmora::Platform::World> m_world;
    // Filled by Open and not owned. Neither pointer is to be used once the world is reset.
    Velmora::Pretend::PtdGameController* m_gc = nullptr;
    Velmora::Audio::SfxManager* m_sfx = nullptr;
    fs::path m_dir;
};

// Two tweeners matter here: the reset of the start runs on the controller's, while a requested one
// runs on the object's. IsReseting stays false because it speaks only of a requested reset, and
// for the same reason no stopped event follows.
TEST_F(TweensControllerTest, TheResetTweenPlaysOnItsOwnTweenerFromTheStart) {
    Open("tweens");
    auto* controller = Get<PtdTweensController>("Toy");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->OwnTweener().TweenCount(), 4u) << "its object's three and the child's one";
    EXPECT_TRUE(controller->OwnTweener().IsTweenPlaying("tw_reset"));
    EXPECT_FALSE(Tweener("Toy").IsPlaying()) << "not on the object's own tweener";
    EXPECT_FALSE(controller->IsReseting());
    Step(0.3f);
    EXPECT_FLOAT_EQ(ScaleX("Toy"), 1.0f) << "authored at 2, reset to 1";
    EXPECT_EQ(Heard().Count("toy/ev_stopped"), 0) << "no completion at the start";
}

TEST_F(TweensControllerTest, AStopRequestStopsTheTweensAndSoundsResetsAndSaysSo) {
    Open("tweens");
    auto* controller = Get<PtdTweensController>("Toy");
    Step(0.4f);  // the reset of the start is over
    ASSERT_TRUE(Tweener("Toy").PlayExistingTween({std::string_view("tw_wiggle")}));
    ASSERT_TRUE(Tweener("Toy").PlayExistingTween({std::string_view("tw_tilt")}));
    m_sfx->PlaySound("pop", -1);
    m_sfx->PlaySound("chime", -1);
    Step(0.2f);
    ASSERT_EQ(Holding(), (Strings{"pop", "chime"}));
    const float wiggled = ScaleX("Toy");
    // The scale has to be clearly away from 1 first, or finding it at 1 later would not prove that
    // the reset moved it.
    ASSERT_GT(wiggled, 1.1f);

    // No frame is stepped between this call and the checks below it, so stopping the tweens and
    // the listed sound and starting the reset all happen inside the call. Only the event waits.
    EXPECT_TRUE(Handled(*controller, "ev_stop"));
    EXPECT_TRUE(controller->IsReseting());
    EXPECT_FALSE(Tweener("Toy").IsTweenPlaying("tw_wiggle"));
    EXPECT_FALSE(Tweener("Toy").IsTweenPlaying("tw_tilt")) << "every tween of the object stops";
    EXPECT_TRUE(Tweener("Toy").IsTweenPlaying("tw_reset"));
    EXPECT_EQ(Holding(), Strings{"chime"}) << "only the listed sound stops, at once";
    EXPECT_EQ(Heard().Count("toy/ev_stopped"), 0) << "not before the reset is over";

    Step(0.4f);
    EXPECT_FALSE(controller->IsReseting());
    EXPECT_EQ(Heard().Count("toy/ev_stopped"), 1);
    EXPECT_FLOAT_EQ(ScaleX("Toy"), 1.0f);
    // More time than the reset took, to show that its end is not reported again.
    Step(0.5f);
    EXPECT_EQ(Heard().Count("toy/ev_stopped"), 1) << "once";
    EXPECT_FALSE(Handled(*controller, "ev_other"));
}

TEST_F(TweensControllerTest, TwoRequestsDuringOneResetGiveOneStoppedEventTheSeconds) {
    Open("tweens");
    auto* controller = Get<PtdTweensController>("Toy");
    Step(0.4f);  // the reset of the start is over
    EXPECT_TRUE(Handled(*controller, "ev_stop"));
    Step(0.1f);
    // Started in the middle of the reset as a probe: if the second request stopped the object's
    // tweens again, this one would be gone.
    ASSERT_TRUE(Tweener("Toy").PlayExistingTween({std::string_view("tw_wiggle")}));
    EXPECT_TRUE(Handled(*controller, "ev_halt")) << "handled while resetting";
    EXPECT_TRUE(Tweener("Toy").IsTweenPlaying("tw_wiggle")) << "the second request does not stop again";
    // Together 0.4 seconds since the first request, the same wait the other tests give a single
    // reset. The event of the second request has replaced the first one's, so only ev_halted
    // arrives.
    Step(0.3f);
    EXPECT_FALSE(controller->IsReseting());
    EXPECT_EQ(Heard().Count("toy/ev_halted"), 1);
    EXPECT_EQ(Heard().Count("toy/ev_stopped"), 0);
    Step(0.6f);
    EXPECT_EQ(Heard().Count("toy/ev_halted"), 1);
}

TEST_F(TweensControllerTest, ARequestWhileAPriorityTweenPlaysIsNeitherHandledNorRemembered) {
    Open("tweens");
    auto* controller = Get<PtdTweensController>("Toy");
    Step(0.4f);  // the reset of the start is over
    // The spin is the tween that blocks requests. The wiggle and the sound are there to show that
    // a refused request leaves both running.
    ASSERT_TRUE(Tweener("Toy").PlayExistingTween({std::string_view("tw_spin")}));
    ASSERT_TRUE(Tweener("Toy").PlayExistingTween({std::string_view("tw_wiggle")}));
    m_sfx->PlaySound("pop", -1);
    Step(0.1f);
    EXPECT_FALSE(Handled(*controller, "ev_stop"));
    EXPECT_FALSE(controller->IsReseting());
    // The event kept for the end of a reset. It is checked directly, since a remembered request
    // would otherwise show only after the spin.
    EXPECT_FALSE(controller->AfterResetEv().has_value());
    EXPECT_TRUE(Tweener("Toy").IsTweenPlaying("tw_wiggle"));
    EXPECT_EQ(Holding(), Strings{"pop"});
    Step(1.0f);  // the spin is over
    EXPECT_EQ(Heard().Count("toy/ev_stopped"), 0) << "not remembered for later";

    // The same request succeeds now, so it was the spin that held it back and not the event or the
    // controller's state.
    EXPECT_TRUE(Handled(*controller, "ev_stop"));
    Step(0.4f);
    EXPECT_EQ(Heard().Count("toy/ev_stopped"), 1);
}

TEST_F(TweensControllerTest, AMissingResetTweenIsSaidOnceAndTheStoppedEventComesAtOnce) {
    // Made before Open, because the messages come while the scene loads and starts.
    LogCapture log;
    Open("game_faults");
    EXPECT_EQ(log.CountContaining("PtdTweensController on Canvas/Main/Quick: no tween \"tw_missing\" on its "
                                  "object for m_tweenReset"),
              1);
    EXPECT_EQ(log.CountContaining("PtdRotationMimic on Canvas/Main/Lost: no m_mimicTarget"), 1);
    // The two messages above are the only ones, so nothing else in this scene complains.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 2);
    // From here the count at the end of the test covers only what is said after the start.
    log.Clear();

    auto* controller = Get<PtdTweensController>("Quick");
    ASSERT_TRUE(Tweener("Quick").PlayExistingTween({std::string_view("tw_wiggle")}));
    m_sfx->PlaySound("pop", -1);
    Step(0.1f);
    EXPECT_TRUE(Handled(*controller, "ev_stop"));
    EXPECT_FALSE(Tweener("Quick").IsTweenPlaying("tw_wiggle"));
    EXPECT_EQ(Heard().Count("quick/ev_stopped"), 1) << "nothing to wait for";
    EXPECT_FALSE(controller->IsReseting()) << "never stuck";
    EXPECT_EQ(Holding(), Strings{"pop"}) << "m_StopSounds is off";
    // A second request gets its own event at once. Had the first left the controller resetting,
    // this one would only have replaced a waiting event and the count would stay at 1.
    EXPECT_TRUE(Handled(*controller, "ev_stop"));
    EXPECT_EQ(Heard().Count("quick/ev_stopped"), 2);

    // The follower without a target keeps its own rotation, silently from now on.
    Step(0.2f);
    EXPECT_FLOAT_EQ(Find("Lost")->Rect().LocalRotation(), 15.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace Oakhaven::Nurseryplay
