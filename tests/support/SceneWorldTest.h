// One scene of a fixture content folder (tests/fixtures/FOLDER) in a world of its own, on a
// 540 x 960 screen: the 1080 x 1920 canvas is drawn at half size. The data folder is the test's
// own; objects are found under "Canvas/Main/". A finger taps by going down, a frame, up at
// the same point, a frame.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/Guid.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/Vector2.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "support/EventRecorder.h"

namespace Velmora::Testing {

class SceneWorldTest : public ::testing::Test {
protected:
    // `eventLogType`: the type name the folder's scenes give the event recorder.
    explicit SceneWorldTest(std::string folder, std::string eventLogType = "TestEventLog")
        : m_fixture(std::filesystem::path(VELMORA_FIXTURES_DIR) / folder),
          m_folder(std::move(folder)),
          m_eventLogType(std::move(eventLogType)) {}

    void SetUp() override {
        Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        world.Context().Types().Register<EventRecorder>(m_eventLogType);
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-" + m_folder + "-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        world.Context().Environment().SetDataFolder(m_dir / "data");
        world.SetScreenSize({540, 960});
        ASSERT_TRUE(world.Scenes().SetContentFolder(m_fixture));
    }
    void TearDown() override {
        Platform::Guid::UnseedAll();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Loads the scene (no load problems expected) and lets its objects start; `before` runs
    // on the built scene before they do.
    template <class Before>
    void Load(const std::string& scene, Before before) {
        ASSERT_TRUE(world.Scenes().LoadSceneNow(scene));
        EXPECT_EQ(world.Scenes().TakeProblems(), std::vector<std::string>{});
        before();
        world.Step(0.0f);
        ASSERT_NE(Controller(), nullptr);
    }
    void Load(const std::string& scene) {
        Load(scene, [] {});
    }
    Pretend::PtdGameController* Controller() const {
        Platform::SceneObject* game = world.FindByPath("Game");
        return game ? game->GetBehaviour<Pretend::PtdGameController>() : nullptr;
    }
    Platform::SceneObject* Find(const std::string& path) const {
        return world.FindByPath("Canvas/Main/" + path);
    }
    template <class T>
    T* Get(const std::string& path) const {
        Platform::SceneObject* o = Find(path);
        return o ? o->GetBehaviour<T>() : nullptr;
    }
    void Tap(Platform::Vector2 screen, float dt = 0.02f) {
        world.Pointers().Down(0, screen);
        world.Step(dt);
        world.Pointers().Up(0, screen);
        world.Step(dt);
    }

    const std::filesystem::path m_fixture;
    mutable Platform::World world;
    std::filesystem::path m_dir;

private:
    std::string m_folder;
    std::string m_eventLogType;
};

}  // namespace Velmora::Testing
