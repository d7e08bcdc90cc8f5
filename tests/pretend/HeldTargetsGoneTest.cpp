// The game controller and the scene's components once something they hold has been destroyed
// while they live on: the persisters system, the scene store, the music system, the whole engine,
// the game controller itself, a data provider. They go on with what is left and never reach
// freed memory (the sanitizer build catches that).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio/AudioSystem.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "controllers/PlayScene.h"
#include "core/ISystem.h"
#include "core/VelEngine.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/ICurrentMusic.h"
#include "pretend/ParentAreaData.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdStopAllSfx.h"
#include "pretend/persistence/SaveKeys.h"
#include "support/TestCurrentMusic.h"
#include "support/TestTapSender.h"

namespace Velmora::Pretend {
namespace {

namespace fs = std::filesystem;
using Platform::SceneObject;

const std::string kFixture = std::string(VELMORA_FIXTURES_DIR) + "/presentation";

using Velmora::Testing::TestCurrentMusic;

// Counts the events delivered to its object.
class TestEventLog : public PtdComponentActive {
public:
    static constexpr bool kHearsEveryEvent = true;  // it counts whatever goes by
    bool OnReceiveEvent(const BaseSenderEv&, EventScope) override {
        ++heard;
        return false;
    }
    int heard = 0;
};

// Gives each test a running "stage" scene and the means to destroy parts of it. m_gc is a plain
// pointer, to be used only while the "Game" object lives. m_sfx is a Handle, which tests false
// once the sound manager is gone, so it can still be asked after the engine was destroyed.
class HeldTargetsGone : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so adding up frames brings no rounding error.
    static constexpr float kDt = 0.125f;

    void SetUp() override {
        // The test types must be known by name before the scene is loaded: the Listener's
        // TestEventLog comes from the scene's content, not from code here.
        Platform::TypeRegistry& r = m_context.Types();
        Platform::RegisterPlatformTypes(r);
        RegisterFrameworkTypes(r);
        r.Register<TestCurrentMusic>("TestCurrentMusic");
        r.Register<TestEventLog>("TestEventLog");
        r.Register<Velmora::Testing::TestTapSender>("TestTapSender");
        m_dir = fs::temp_directory_path() / ("velmora-held-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_context.Environment().SetDataFolder(m_dir);
        // Built on the fixture's own context, which must outlive it; m_context is therefore
        // declared before m_world.
        m_world = std::make_unique<Platform::World>(m_context);
        m_world->SetScreenSize({1000, 1000});
        ASSERT_TRUE(m_world->Scenes().SetContentFolder(kFixture));
        ASSERT_TRUE(m_world->Scenes().LoadSceneNow("stage"));
        m_world->Step(kDt);  // the scene starter starts the game
        m_gc = Find("Game")->GetBehaviour<PtdGameController>();
        ASSERT_NE(m_gc, nullptr);
        Core::VelEngine* engine = Core::VelEngine::Instance();
        ASSERT_NE(engine, nullptr);
        auto* audio = engine->GetSystem<Audio::AudioSystem>();
        ASSERT_NE(audio, nullptr);
        m_sfx.Reset(audio->GetManager<Audio::SfxManager>());
        ASSERT_TRUE(m_sfx);
    }
    void TearDown() override {
        // The world goes first, so nothing in it is still running when its data folder is removed.
        m_world.reset();
        fs::remove_all(m_dir);
    }

    SceneObject* Find(const std::string& path) const {
        SceneObject* o = m_world->FindByPath(path);
        // The ASSERT macros work only in functions returning void, so a missing object is recorded
        // here and the null still goes back to the caller.
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T& Comp(const std::string& name) const {
        // Reaches only objects directly named under Canvas/Main; the engine's parts and the
        // controller are found by their full paths.
        T* t = Find("Canvas/Main/" + name)->GetBehaviour<T>();
        EXPECT_NE(t, nullptr) << name;
        return *t;
    }
    // Destroys the objects and runs the frame at whose end they go.
    void Gone(const std::vector<const char*>& paths) {
        // Every object is marked before the one Step, so they all go in the same frame. An empty
        // list still runs that frame, which keeps the control cases on the same timing. A failed
        // ASSERT in here leaves only this helper, not the calling test.
        for (const char* path : paths) {
            SceneObject* o = m_world->FindByPath(path);
            ASSERT_NE(o, nullptr) << path;
            o->Destroy();
        }
        m_world->Step(kDt);
        for (const char* path : paths) ASSERT_EQ(m_world->FindByPath(path), nullptr) << path;
    }
    // Reads the manager's sources directly and passes over empty handles and sources without a
    // clip name. The names come in the order of the sources, and the tests compare that order too.
    // Call it only while m_sfx is set.
    std::vector<std::string> Holding() const {
        std::vector<std::string> clips;
        for (const auto& h : m_sfx->m_sources)
            if (h && !h->GetAudioName().empty()) clips.push_back(h->GetAudioName());
        return clips;
    }
    fs::path Store() const { return m_dir / "ptddata.txt"; }

    fs::path m_dir;
    Platform::GameContext m_context;
    std::unique_ptr<Platform::World> m_world;
    PtdGameController* m_gc = nullptr;
    Platform::Handle<Audio::SfxManager> m_sfx;
};

struct EngineCase {
    const char* name;
    std::vector<const char*> gone;
    bool writesStore;  // leaving the app or the scene writes the scene's state
    bool musicSpared;  // stopping every sound leaves the running music on
    bool audioLeft;    // the sound manager is still there to look at
};
void PrintTo(const EngineCase& c, std::ostream* os) {
    *os << c.name;
}

class ControllerWithEnginePartsGone : public HeldTargetsGone,
                                      public ::testing::WithParamInterface<EngineCase> {};

// Plays music and an effect, destroys the case's parts, then saves, hushes and changes scene with
// what remains. The store file is removed before each of the two saves, so its existence
// afterwards shows whether that very save wrote it.
TEST_P(ControllerWithEnginePartsGone, SavesWithWhatIsLeftStopsTheSoundsAndLeavesTheScene) {
    const EngineCase& c = GetParam();
    m_sfx->PlaySound("music", -1);
    m_sfx->PlaySound("pop");
    m_world->Step(kDt);
    m_world->Step(kDt);
    // Both sounds must be held before anything is destroyed, or an empty list later on would prove
    // nothing about stopping them.
    ASSERT_EQ(Holding(), (std::vector<std::string>{"music", "pop"}));
    fs::remove(Store());

    Gone(c.gone);
    // Capturing starts after the destruction, so messages from the teardown itself do not count.
    // From here to the end of the test no error may be logged, whatever is missing.
    Platform::LogCapture log;
    m_world->NotifyAppLeave(Platform::AppLeave::Background);
    EXPECT_EQ(fs::exists(Store()), c.writesStore) << "a save on leaving the app";
    m_world->Step(kDt);
    EXPECT_FALSE(m_world->Scenes().HasPendingLoad()) << "the app is left, the scene stays";

    auto& hush = Comp<PtdStopAllSfx>("Hush");
    // The event is handed straight to the component, without the controller in between. The answer
    // must be true even when no sound manager is left to stop.
    EXPECT_TRUE(hush.OnReceiveEvent(BaseSenderEv("test", "ev_hush"), EventScope::Global));
    // The handle picks the branch and audioLeft is checked in both, so a manager that wrongly
    // survived fails as surely as one that wrongly went.
    if (m_sfx) {
        EXPECT_TRUE(c.audioLeft);
        // Of "music" and "pop", "music" alone stays when nothing is gone; with Engine/Music
        // destroyed the list must be empty.
        EXPECT_EQ(Holding(), c.musicSpared ? std::vector<std::string>{"music"} : std::vector<std::string>{});
    } else {
        EXPECT_FALSE(c.audioLeft) << "the sound manager went";
    }

    fs::remove(Store());
    // No case of this suite destroys "Game", so m_gc is still valid here. It is not used after the
    // next Step, which replaces the scene it belongs to.
    m_gc->ToScene("next");
    EXPECT_EQ(fs::exists(Store()), c.writesStore) << "a save on leaving the scene";
    m_world->Step(kDt);
    EXPECT_EQ(m_world->Scenes().ActiveSceneName(), "next");
    EXPECT_NE(m_world->FindByPath("Arrived"), nullptr);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Gone, ControllerWithEnginePartsGone,
    ::testing::Values(
        //         name            gone                          store  music  audio
        EngineCase{"Nothing",      {},                           true,  true,  true},
        // The scene store alone, under a persisters system that lives on.
        EngineCase{"ScenesStore",  {"Engine/Persisters/Scenes"}, false, true,  true},
        EngineCase{"Persisters",   {"Engine/Persisters"},        false, true,  true},
        EngineCase{"MusicSystem",  {"Engine/Music"},             true,  false, true},
        EngineCase{"WholeEngine",  {"Engine"},                   false, false, false}),
    [](const ::testing::TestParamInfo<EngineCase>& info) { return std::string(info.param.name); });
// clang-format on

struct ControllerCase {
    const char* name;
    std::vector<const char*> gone;
    bool controllerLeft;  // the objects and components still reach the game controller
};
void PrintTo(const ControllerCase& c, std::ostream* os) {
    *os << c.name;
}

class ObjectsWithTheirController : public HeldTargetsGone,
                                   public ::testing::WithParamInterface<ControllerCase> {};

// Checks three uses of the controller after it may have gone: the object's pointer to it, a
// broadcast, and the lookup of a saved parent.
TEST_P(ObjectsWithTheirController, SendAndLoadThroughItOnlyWhileItLives) {
    const ControllerCase& c = GetParam();
    // Taken before the destruction and used after it, which holds because the cases destroy at
    // most "Game", never these two objects.
    auto& sender = Comp<PtdObject>("Sender");
    auto& listener = Comp<TestEventLog>("Listener");
    Gone(c.gone);
    // Once the controller is destroyed the object must report null, not the old address.
    EXPECT_EQ(sender.GameController() != nullptr, c.controllerLeft);

    // A component's own event goes out through the game controller.
    listener.BroadcastEvent(BaseSenderEv("listener", "ev_hello"));
    // The listener hears its own broadcast, so one delivery makes 1. The exact count also rules
    // out a second delivery and any event heard before.
    EXPECT_EQ(listener.heard, c.controllerLeft ? 1 : 0);

    // A saved parent is looked up through it as well.
    auto data = std::make_shared<SaveObjectData>("Sender");
    // The only pair in the record is the parent's id. "Listener" has to be turned into an object
    // through the controller, so without one the parent stays null.
    data->AddPair(KVData(SaveKeys::Parent, "Listener"));
    sender.OnLoad(data);
    PtdObject* parent = sender.Parent();
    EXPECT_EQ(parent, c.controllerLeft ? &Comp<PtdObject>("Listener") : nullptr);
}

// ControllerLives destroys nothing and serves as the control: it shows that the other case's
// results come from losing "Game".
INSTANTIATE_TEST_SUITE_P(Gone, ObjectsWithTheirController,
                         ::testing::Values(ControllerCase{"ControllerLives", {}, true},
                                           ControllerCase{"ControllerGone", {"Game"}, false}),
                         [](const ::testing::TestParamInfo<ControllerCase>& info) {
                             return std::string(info.param.name);
                         });

struct ProviderCase {
    const char* name;
    std::vector<const char*> gone;
    const char* parent;  // the saved parent asked about
    bool answered;       // a provider still answers with an area
};
void PrintTo(const ProviderCase& c, std::ostream* os) {
    *os << c.name;
}

class ProvidersGone : public ::testing::TestWithParam<ProviderCase> {};

// Builds its scene in code, with two possible providers, and asks for the area of one saved parent
// after the case's objects are gone.
TEST_P(ProvidersGone, TheControllerAsksOnlyTheProvidersLeft) {
    const ProviderCase& c = GetParam();
    Testing::PlayScene scene;
    // Bowl registers first, so a gone Bowl is passed over before Cup is asked.
    for (const char* name : {"Bowl", "Cup"}) {
        // Both objects get the same numbers, so only the names in the saved data can tell one from
        // the other.
        SceneObject* o = scene.Object(name, {0, 0}, {200, 200});
        scene.Collider(o, std::string(name) + "_body");
    }
    // The scene starts with both objects alive, so the controller has taken them in before any of
    // them is destroyed.
    scene.Start();
    for (const char* path : c.gone) {
        SceneObject* o = scene.world.FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        o->Destroy();
    }
    scene.world.Step(Testing::PlayScene::kDt);

    // For the parent "Cup" the record holds the parent "Cup" and the collider area "Cup_body",
    // matching the collider name given above.
    SaveObjectData data("Topping");
    data.AddPair(KVData(SaveKeys::Parent, c.parent));
    data.AddPair(KVData("collider_area", std::string(c.parent) + "_body"));
    std::optional<ParentAreaData> area = scene.gc->GetProviderData<ParentAreaData>(data);
    // An empty optional means that no provider answered. The check of the area below runs only for
    // cases that expect one.
    ASSERT_EQ(area.has_value(), c.answered);
    if (area) {
        // Compares addresses: the area must be the named parent's own rect, not a copy with equal
        // values or the other object's.
        EXPECT_EQ(area->m_area, &scene.world.FindByPath(std::string("Canvas/Main/") + c.parent)->Rect());
    }
}

// In the last case Bowl is still alive, yet it must not answer for Cup.
INSTANTIATE_TEST_SUITE_P(
    Gone, ProvidersGone,
    ::testing::Values(ProviderCase{"NoneGone", {}, "Cup", true},
                      ProviderCase{"OtherProviderGone", {"Canvas/Main/Bowl"}, "Cup", true},
                      ProviderCase{"AskedProviderGone", {"Canvas/Main/Cup"}, "Cup", false}),
    [](const ::testing::TestParamInfo<ProviderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Pretend
