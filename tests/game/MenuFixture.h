// The menu fixture (tests/fixtures/menu) copied into a temporary content folder with short
// generated clips, a data folder of its own, and helpers to tap objects and read the sounds.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/ISceneStarter.h"
#include "core/VelEngine.h"
#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/AudioOutput.h"
#include "platform/GameContext.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "support/WavWriter.h"

namespace Oakhaven::MenuTesting {

namespace fs = std::filesystem;

using Velmora::Testing::WriteWav;

class MenuFixture : public ::testing::Test {
protected:
    // Clips shorter than a greeting's delay, so that each play is one Play event.
    static constexpr float kClipSeconds = 0.2f;

    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(world.Context().Types());

        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name has a '/': one folder, removed whole at the end.
        std::replace(name.begin(), name.end(), '/', '_');
        m_dir = fs::temp_directory_path() / ("treatworks-menu-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::copy(fs::path(VELMORA_FIXTURES_DIR) / "menu", m_dir / "content", fs::copy_options::recursive);
        fs::create_directories(m_dir / "content" / "audio");
        for (const char* clip : {"greeting", "bubble_pop", "tap", "bg_kids_menu", "bg_kids_gameplay"})
            WriteWav(m_dir / "content" / "audio" / (std::string(clip) + ".wav"), kClipSeconds);
        world.Context().Environment().SetDataFolder(m_dir / "data");
        ASSERT_TRUE(world.Scenes().SetContentFolder(m_dir / "content"));
        world.Context().Audio().ClearEvents();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Load(const char* scene) {
        ASSERT_TRUE(world.Scenes().LoadSceneNow(scene));
        EXPECT_EQ(world.Scenes().TakeProblems(), std::vector<std::string>{}) << scene;
    }
    Velmora::Platform::SceneObject& Find(const std::string& path) {
        Velmora::Platform::SceneObject* o = world.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : *world.Roots().front();
    }
    Velmora::Platform::Vector2 Centre(const std::string& path) { return Find(path).Rect().WorldPosition(); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // Down and up on the object's centre, each routed in a frame of its own.
    void Tap(const std::string& path) {
        const Velmora::Platform::Vector2 at = Centre(path);
        world.Pointers().Down(0, at);
        world.Step(kDt);
        world.Pointers().Up(0, at);
        world.Step(kDt);
    }
    // Play events of the clip since the last ClearEvents.
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& e : world.Context().Audio().Events())
            if (e.kind == Velmora::Platform::AudioOutput::Event::Kind::Play && e.clip == clip) ++n;
        return n;
    }

    static constexpr float kDt = 0.125f;  // exact in binary
    fs::path m_dir;
    Velmora::Platform::World world;
};

}  // namespace Oakhaven::MenuTesting
