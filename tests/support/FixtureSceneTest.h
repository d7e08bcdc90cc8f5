// A scene of one fixture content folder (tests/fixtures/FOLDER) run by a real world: engine,
// persisters system with the scene-state store in the test's own data folder, scene starter,
// game controller. Events are sent from the Sender object as "test", so every other object
// hears them as Global; the Listener hears everything sent.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

#include "core/GamePersisters.h"
#include "core/VelEngine.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/persistence/PtdPersister.h"
#include "support/EventRecorder.h"

namespace Velmora::Testing {

class FixtureSceneTest : public ::testing::Test {
protected:
    explicit FixtureSceneTest(std::string folder) : m_folder(std::move(folder)) {}

    static constexpr float kDt = 0.125f;

    void SetUp() override {
        Platform::RegisterPlatformTypes(m_context.Types());
        RegisterFrameworkTypes(m_context.Types());
        m_context.Types().Register<EventRecorder>("TestEventLog");
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-" + m_folder + "-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_context.Environment().SetDataFolder(m_dir);
    }
    void TearDown() override {
        m_world.reset();
        std::filesystem::remove_all(m_dir);
    }

    // Opens a scene in a new world: as a restart of the app when the world is new.
    void Open(const std::string& scene, bool restart = false) {
        if (restart) m_world.reset();
        if (!m_world) {
            m_world = std::make_unique<Platform::World>(m_context);
            m_world->SetScreenSize({1000, 1000});
            ASSERT_TRUE(
                m_world->Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/" + m_folder));
        }
        ASSERT_TRUE(m_world->Scenes().LoadSceneNow(scene));
        Step();  // the scene starter starts the game
        m_gc = Find("Game")->GetBehaviour<Pretend::PtdGameController>();
        ASSERT_NE(m_gc, nullptr);
    }

    Platform::SceneObject* Find(const std::string& path) const {
        Platform::SceneObject* o = m_world->FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T* Comp(const std::string& name) const {
        return Find("Canvas/Main/" + name)->GetBehaviour<T>();
    }
    EventRecorder& Heard() const { return *Comp<EventRecorder>("Listener"); }
    void Send(const std::string& eventId) {
        m_gc->BroadcastEvent(*Comp<Pretend::PtdObject>("Sender"), Pretend::BaseSenderEv("test", eventId));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_world->Step(kDt);
    }
    Pretend::PtdPersister& Store() const {
        auto* persisters = Core::VelEngine::Instance()->GetSystem<Serialization::GamePersisters>();
        return *persisters->GetPersister<Pretend::PtdPersister>();
    }

    std::string m_folder;
    std::filesystem::path m_dir;
    Platform::GameContext m_context;
    std::unique_ptr<Platform::World> m_world;
    Pretend::PtdGameController* m_gc = nullptr;
};

}  // namespace Velmora::Testing
