// The slushy fixture scenes run in a world of their own: engine, persisters (the slushy
// persister among them), scene starter and game controller, as in the game.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/GamePersisters.h"
#include "core/VelEngine.h"
#include "game/SlushyContentController.h"
#include "game/SlushyPersister.h"
#include "game/SlushySelectorMove.h"
#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/EventRecorder.h"

namespace Oakhaven::Coralbake::Testing {

// Hears every event that reaches the listener of the fixture scenes.
using SlushyTestEventLog = Velmora::Testing::EventRecorder;

class SlushySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(world.Context().Types());
        world.Context().Types().Register<SlushyTestEventLog>("SlushyTestEventLog");
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-slushy-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        world.Context().Environment().SetDataFolder(m_dir);
        ASSERT_TRUE(world.Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/slushy"));
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Loads a scene and runs its first frame, in which the game controller starts.
    void Load(const std::string& scene) {
        ASSERT_TRUE(world.Scenes().LoadSceneNow(scene));
        world.Step(0.0f);
        ASSERT_NE(Controller(), nullptr);
    }
    // Leaves for a scene as the game does: asked for during a frame, loaded at its end.
    void Reload(const std::string& scene) {
        ASSERT_TRUE(world.Scenes().LoadScene(scene));
        world.Step(0.0f);
        world.Step(0.0f);
        ASSERT_NE(Controller(), nullptr);
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }

    Velmora::Pretend::PtdGameController* Controller() const {
        Velmora::Platform::SceneObject* game = world.FindByPath("Game");
        return game ? game->GetBehaviour<Velmora::Pretend::PtdGameController>() : nullptr;
    }
    Velmora::Platform::SceneObject* Find(const std::string& path) const { return world.FindByPath(path); }
    SlushyContentController* Cup() const { return Find("Canvas/Main/Cup")->GetBehaviour<SlushyContentController>(); }
    SlushySelectorMove* Strip() const { return Find("Canvas/Main/Strip")->GetBehaviour<SlushySelectorMove>(); }
    Velmora::Platform::SceneObject* Content() const { return Find("Canvas/Main/Cup/Content"); }
    SlushyTestEventLog& Events() const {
        return *Find("Canvas/Main/Listener")->GetBehaviour<SlushyTestEventLog>();
    }
    SlushyPersister* Persister() const {
        auto* persisters = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Serialization::GamePersisters>();
        return persisters ? persisters->GetPersister<SlushyPersister>() : nullptr;
    }

    // Sends an event from an object that is related to neither the cup nor the strip.
    void Send(const std::string& sender, const std::string& event) {
        Velmora::Pretend::PtdGameController* gc = Controller();
        gc->BroadcastEvent(*gc->GetObjectById("Remote"), Velmora::Pretend::BaseSenderEv(sender, event));
    }

    mutable Velmora::Platform::World world;
    std::filesystem::path m_dir;
};

}  // namespace Oakhaven::Coralbake::Testing
