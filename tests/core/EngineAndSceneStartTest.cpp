// The engine (one per game context), its systems, the scene starter and the persisters system, run from
// a two-scene fixture in which both scenes carry an engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GamePersisters.h"
#include "core/ISceneController.h"
#include "core/ISceneStarter.h"
#include "core/ISystem.h"
#include "core/VelEngine.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"

using namespace Velmora;

namespace {

// One log shared by the test types below, so that a single comparison can check the order of calls
// across different objects. SetUp empties it, and tests clear it again to leave out the calls of
// loading.
std::vector<std::string> g_calls;

// Declared ahead because TestSystemEarly::StartSystem looks this type up. That body stands below
// the class, where its members are known.
class TestSystemLate;

// Looks at the other system while being started, which shows whether all systems are initialised
// before the first one starts.
class TestSystemEarly : public Platform::Behaviour, public Core::ISystem {
public:
    template <class V>
    void Fields(V&) {}
    void InitSystem() override { g_calls.push_back("early.init"); }
    void StartSystem(Core::VelEngine& engine) override;
    void UpdateSystem(float) override { ++updates; }
    void OnChangeScene(int index) override { g_calls.push_back("early.scene" + std::to_string(index)); }
    int updates = 0;
    // Stays false both when the late system is not found and when it is found in the wrong state.
    bool sawLateInitialisedNotStarted = false;
};

class TestSystemLate : public Platform::Behaviour, public Core::ISystem {
public:
    template <class V>
    void Fields(V&) {}
    void InitSystem() override {
        g_calls.push_back("late.init");
        initialised = true;
    }
    void StartSystem(Core::VelEngine&) override {
        g_calls.push_back("late.start");
        started = true;
    }
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}
    bool initialised = false;
    bool started = false;
};

void TestSystemEarly::StartSystem(Core::VelEngine& engine) {
    g_calls.push_back("early.start");
    // The result may be null, so the line below tests the pointer before it reads the flags.
    TestSystemLate* late = engine.GetSystem<TestSystemLate>();
    sawLateInitialisedNotStarted = late && late->initialised && !late->started;
}

// Logs each call under its own name, so that several persisters can be told apart in one log.
class TestPersister : public Platform::Behaviour, public Serialization::IPersister {
public:
    std::string m_name;
    template <class V>
    void Fields(V& v) {
        // Nothing in the code here assigns m_name. The prefixes "own" and "hidden" that the tests
        // expect reach it through this field, so the key has to match the one in the fixture
        // scene.
        v("m_name", m_name);
    }
    void Save(Serialization::IDataSerializer&) override { g_calls.push_back(m_name + ".save"); }
    void Reset(Serialization::IDataSerializer&) override {}
    void Init(Serialization::IDataSerializer&) override { g_calls.push_back(m_name + ".init"); }
    void StartPersister(Serialization::GamePersisters&) override { g_calls.push_back(m_name + ".startPersister"); }
};

class TestSceneController : public Platform::Behaviour, public Core::ISceneController {
public:
    std::string m_label;
    template <class V>
    void Fields(V& v) {
        v("m_label", m_label);
    }
    void InitSceneController(Core::ISceneStarter& starter) override {
        // The label comes in through Fields, as with TestPersister, and separates controllers A
        // and B in the log.
        g_calls.push_back(m_label + ".initController");
        // Recorded during initialisation, so it shows that the engine can be reached from the
        // first call a controller gets.
        sawEngine = starter.Engine() != nullptr;
    }
    void StartSceneController(Core::ISceneStarter&) override { g_calls.push_back(m_label + ".startController"); }
    void UpdateSceneController(float) override { g_calls.push_back(m_label + ".update"); }
    bool sawEngine = false;
};

class EngineAndSceneStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered before a test loads a scene, so that the scene's behaviours can be
        // created by name. The four test types need the same as the platform and framework ones.
        Velmora::Platform::RegisterPlatformTypes(m_world.Context().Types());
        Velmora::RegisterFrameworkTypes(m_world.Context().Types());
        auto& r = m_world.Context().Types();
        r.Register<TestSystemEarly>("TestSystemEarly");
        r.Register<TestSystemLate>("TestSystemLate");
        r.Register<TestPersister>("TestPersister");
        r.Register<TestSceneController>("TestSceneController");
        g_calls.clear();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its scenes.
        ASSERT_TRUE(m_world.Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/engine_two_scenes"));
    }
    static int Count(const std::string& call) {
        int n = 0;
        for (const std::string& c : g_calls) n += c == call ? 1 : 0;
        return n;
    }
    Platform::World m_world;
};

TEST_F(EngineAndSceneStartTest, SystemsAreCreatedInitialisedAndStartedInOrder) {
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow("first"));
    Core::VelEngine* engine = Core::VelEngine::Instance();
    ASSERT_NE(engine, nullptr);
    // The early system, the persisters system and the late system.
    ASSERT_EQ(engine->Systems().size(), 3u);
    // Each system is initialised right after its creation; persisters all load before any
    // of them starts; systems start only after every one was initialised.
    const std::vector<std::string> expected = {"early.init",   "own.init",   "hidden.init",  "own.startPersister",
                                               "hidden.startPersister", "late.init", "early.start", "late.start"};
    // Guards the iterator arithmetic below, which would run past the end of a shorter log. Only
    // the first eight entries are compared, so later calls may follow them.
    ASSERT_GE(g_calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + expected.size()), expected);
    EXPECT_TRUE(engine->GetSystem<TestSystemEarly>()->sawLateInitialisedNotStarted);
    // Systems sit under the engine with their authored local position.
    Platform::SceneObject* early = m_world.FindByPath("Engine/Early");
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->Rect().AnchoredPosition(), (Platform::Vector2{5, 6}));
    // The persister on an inactive child is found and saved too.
    g_calls.clear();
    engine->GetSystem<Serialization::GamePersisters>()->SaveAll();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"own.save", "hidden.save"}));
    // Every system is an ISystem, so asking for the interface matches them all, and the first in
    // order is returned.
    EXPECT_EQ(engine->GetSystem<Core::ISystem>(), engine->Systems().front());
}

TEST_F(EngineAndSceneStartTest, TheSceneStarterRunsEachControllerOnceAndReportsAPlainObject) {
    // Has to exist before the scene loads, so that the report is caught whether it comes from the
    // load or from a step.
    Platform::LogCapture log;
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow("first"));
    // Drops what the systems logged while loading. The comparison below is exact, so it also shows
    // that no controller was initialised before this point.
    g_calls.clear();
    m_world.Step(0.016f);
    m_world.Step(0.016f);
    // Two steps were taken, and the plain object was still reported only once.
    EXPECT_EQ(log.CountContaining("scene controller objects Plain is not a scene controller"), 1);
    // Both controllers are initialised before either starts. The second step adds only updates,
    // which shows that the first two stages are not repeated.
    const std::vector<std::string> expected = {"A.initController", "B.initController", "A.startController",
                                               "B.startController", "A.update", "B.update", "A.update", "B.update"};
    EXPECT_EQ(g_calls, expected);
    EXPECT_TRUE(m_world.FindByPath("Controllers/A")->GetBehaviour<TestSceneController>()->sawEngine);
}

TEST_F(EngineAndSceneStartTest, ASecondEngineInTheNextSceneRemovesItself) {
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow("first"));
    Core::VelEngine* first = Core::VelEngine::Instance();
    m_world.Step(0.016f);
    // From here on, an "early.init" or "early.start" could only come from systems set up after the
    // first scene, so the zero counts below rule out a second set.
    g_calls.clear();
    ASSERT_TRUE(m_world.Scenes().LoadScene("second"));
    m_world.Step(0.016f);  // the load happens at the end of this frame
    m_world.Step(0.016f);  // and the second engine's object is gone after this one
    // The same pointer as before the load: the first engine outlived its scene and was not
    // replaced.
    EXPECT_EQ(Core::VelEngine::Instance(), first);
    EXPECT_EQ(Count("early.init"), 0);
    EXPECT_EQ(Count("early.start"), 0);
    EXPECT_EQ(Count("early.scene1"), 1) << "systems hear the build index of the loaded scene";
    int engines = 0;
    // Goes through the roots because Instance() gives one engine and would not reveal a second one
    // left in the world.
    for (const auto& root : m_world.Roots())
        if (root->GetBehaviourInChildren<Core::VelEngine>()) ++engines;
    EXPECT_EQ(engines, 1);
    EXPECT_GT(first->GetSystem<TestSystemEarly>()->updates, 1) << "the surviving systems keep updating";
}

// Observes two message types through one object, so a broadcast has to pick the matching interface
// and leave the other alone.
class Counter : public Generic::IObserver<int>, public Generic::IObserver<std::string> {
public:
    void ReceiveMessage(const int& v) override { ints.push_back(v); }
    void ReceiveMessage(const std::string& s) override { strings.push_back(s); }
    std::vector<int> ints;
    std::vector<std::string> strings;
};

// Writes its name into a list shared by several observers, which makes the order of delivery
// visible. The list is held by reference and must outlive the observer.
class IntsOnly : public Generic::IObserver<int> {
public:
    explicit IntsOnly(std::vector<std::string>& order, std::string name) : m_order(order), m_name(std::move(name)) {}
    void ReceiveMessage(const int&) override { m_order.push_back(m_name); }

private:
    std::vector<std::string>& m_order;
    std::string m_name;
};

TEST(CMessengerTest, TypedBroadcastReachesOnlyObserversOfThatTypeInOrder) {
    Generic::CMessenger messenger;
    std::vector<std::string> order;
    Counter both;
    IntsOnly first(order, "first"), second(order, "second");
    // Added in another order than they are declared, so that the expected "second", "first" can
    // only follow from the order of adding.
    messenger.AddObserver(&second);
    messenger.AddObserver(&both);
    messenger.AddObserver(&first);
    // If this were kept as another entry, the broadcast of 7 would log "second" twice.
    messenger.AddObserver(&second);  // no duplicate
    messenger.BroadcastMessage(7);
    // Spelled out as std::string to match IObserver<std::string>, since a bare literal has a
    // different type. IntsOnly must not react to it, so the order list stays at two names.
    messenger.BroadcastMessage(std::string("hello"));
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(both.ints, (std::vector<int>{7}));
    EXPECT_EQ(both.strings, (std::vector<std::string>{"hello"}));
    EXPECT_TRUE(messenger.RemoveObserver(&first));
    EXPECT_FALSE(messenger.RemoveObserver(&first)) << "removing one that is not there";
    messenger.Clear();
    // 7 was already received, so a size still at 1 shows that Clear removed the observer and 8
    // reached nobody.
    messenger.BroadcastMessage(8);
    EXPECT_EQ(both.ints.size(), 1u);
}

}  // namespace
