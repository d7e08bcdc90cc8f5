// Navigator buttons tapped through the pointer input of the world, on the navigator fixture
// scenes of tests/fixtures/views (with and without an engine carrying the audio system).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/AudioSystem.h"
#include "audio/CSound.h"
#include "audio/SfxManager.h"
#include "core/VelEngine.h"
#include "platform/AudioClips.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "ui/CScreenManager.h"
#include "ui/CViewManager.h"
#include "ui/ScreenNavigator.h"
#include "support/WavWriter.h"

namespace Velmora::UI {
namespace {

using Platform::SceneObject;

using Velmora::Testing::WriteWav;

// OpenB shows screen B with the sound "open" and lists Marker as its listener object; CloseB
// hides B with "close" and has no listener objects; Lost names a screen nobody registered.
// A fades in over 0.5 s, B over 1 s; both fade out over 0.5 s.
class ScreenNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        m_clips = std::filesystem::temp_directory_path() /
                  ("velmora-views-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_clips / "audio");
        // Shorter than a frame: a sound is over by the next frame but one.
        WriteWav(m_clips / "audio" / "open.wav", 0.1f);
        WriteWav(m_clips / "audio" / "close.wav", 0.1f);
        ASSERT_TRUE(world.Scenes().SetContentFolder(std::filesystem::path(VELMORA_FIXTURES_DIR) / "views"));
        // After the scenes' folder, which names the clips' folder too.
        world.Context().Clips().Clear();
        world.Context().Clips().SetContentFolder(m_clips);
    }
    void TearDown() override {
        world.Context().Clips().Clear();
        std::filesystem::remove_all(m_clips);
    }

    void Load(const char* scene = "navigators") {
        ASSERT_TRUE(world.Scenes().LoadSceneNow(scene));
        EXPECT_EQ(world.Scenes().TakeProblems(), std::vector<std::string>{}) << scene;
        manager = world.FindByPath("Screens")->GetBehaviour<CScreenManager>();
        ASSERT_NE(manager, nullptr);
        Settle();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(0.25f);
    }
    void Settle() {
        Step();
        for (int i = 0; i < 40 && manager->ViewManager()->IsTransitioning(); ++i) Step();
        Step(2);  // sounds end too
        ASSERT_FALSE(manager->ViewManager()->IsTransitioning());
    }
    SceneObject& Obj(const char* path) {
        SceneObject* o = world.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : *world.Roots().front();
    }
    // A press and release on the middle of the object, routed in the next frame.
    void Tap(const char* path) {
        SceneObject& button = Obj(path);
        const Platform::Vector2 pos = button.Rect().WorldPosition();
        ASSERT_EQ(world.Pointers().HitTest(pos), &button) << path;
        world.Pointers().Down(0, pos);
        world.Pointers().Up(0, pos);
        Step();
    }
    // Players of the pool that hold a request for the clip.
    int Holding(const char* clip) {
        Core::VelEngine* engine = Core::VelEngine::Instance();
        Audio::AudioSystem* audio = engine ? engine->GetSystem<Audio::AudioSystem>() : nullptr;
        Audio::SfxManager* sfx = audio ? audio->GetManager<Audio::SfxManager>() : nullptr;
        if (!sfx) return 0;
        int n = 0;
        for (const auto& player : sfx->m_sources) n += player && player->GetAudioName() == clip ? 1 : 0;
        return n;
    }
    bool Shown(const char* path) { return Obj(path).ActiveSelf(); }

    std::filesystem::path m_clips;
    Platform::World world;
    CScreenManager* manager = nullptr;
};

TEST_F(ScreenNavigatorTest, ATappedButtonSwitchesItsScreenPlaysItsSoundAndShowsItsListenerObjects) {
    Load();
    ASSERT_TRUE(Shown("Canvas/ScreenA"));
    ASSERT_FALSE(Shown("Canvas/ScreenB"));
    EXPECT_FALSE(Shown("Canvas/Marker")) << "as authored: no switch has been heard yet";
    auto* open = Obj("Canvas/OpenB").GetBehaviour<ScreenNavigator>();
    ASSERT_NE(open, nullptr);
    EXPECT_NE(open->SfxManager(), nullptr);
    EXPECT_EQ(open->ViewManager(), manager->ViewManager());

    Tap("Canvas/OpenB");
    EXPECT_TRUE(Shown("Canvas/ScreenB"));
    EXPECT_EQ(Holding("open"), 1);
    // The marker is on from WillAppear, through the appearing frames and once shown.
    for (int f = 0; f < 8; ++f) {
        EXPECT_TRUE(Shown("Canvas/Marker")) << "frame +" << f;
        EXPECT_TRUE(Shown("Canvas/ScreenB")) << "frame +" << f;
        Step();
    }
    EXPECT_FALSE(manager->ViewManager()->IsTransitioning());
    EXPECT_FALSE(Shown("Canvas/ScreenA"));
    EXPECT_EQ(Holding("open"), 0) << "the sound has ended";

    // A navigator without listener objects: it switches, and the marker follows B's hiding.
    Tap("Canvas/CloseB");
    EXPECT_EQ(Holding("close"), 1);
    for (int f = 0; f < 6; ++f) {
        EXPECT_FALSE(Shown("Canvas/Marker")) << "off from WillDisappear, frame +" << f;
        EXPECT_EQ(Shown("Canvas/ScreenB"), manager->ViewManager()->IsTransitioning()) << "frame +" << f;
        Step();
    }
    EXPECT_FALSE(Shown("Canvas/ScreenB"));
    EXPECT_FALSE(Shown("Canvas/ScreenA")) << "hiding shows nothing else";
}

TEST_F(ScreenNavigatorTest, TapsThatSwitchNothingPlayNoSound) {
    struct Case {
        const char* why;
        const char* before;  // tapped first, and settled unless told otherwise
        bool settle;
        const char* tapped;
        const char* sound;
    };
    const Case cases[] = {
        {"the screen is already shown", "Canvas/OpenB", true, "Canvas/OpenB", "open"},
        {"the screen is already hidden", nullptr, true, "Canvas/CloseB", "close"},
        {"a transition is playing", "Canvas/OpenB", false, "Canvas/CloseB", "close"},
        {"nobody registered the screen", nullptr, true, "Canvas/Lost", "open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Platform::LogCapture log;
        Load();  // the engine of the first load stays; later ones remove themselves
        if (c.before) {
            Tap(c.before);
            if (c.settle) Settle();
        }
        const bool bShown = Shown("Canvas/ScreenB");
        Tap(c.tapped);
        EXPECT_EQ(Holding(c.sound), 0);
        EXPECT_EQ(Shown("Canvas/ScreenB"), bShown);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning) + log.Count(Platform::LogLevel::Error), 0);
    }
}

TEST_F(ScreenNavigatorTest, WithoutAnAudioSystemNavigatorsSwitchSilently) {
    Platform::LogCapture log;
    Load("navigators_silent");
    auto* open = Obj("Canvas/OpenB").GetBehaviour<ScreenNavigator>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->SfxManager(), nullptr);
    Tap("Canvas/OpenB");
    EXPECT_TRUE(Shown("Canvas/ScreenB"));
    EXPECT_TRUE(Shown("Canvas/Marker"));
    Settle();
    Tap("Canvas/CloseB");
    Settle();
    EXPECT_FALSE(Shown("Canvas/ScreenB"));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ScreenNavigatorTest, ListenerObjectsAndNavigatorsGoneMeanwhileAreSkipped) {
    Load();
    Obj("Canvas/Marker").Destroy();
    Step();
    Tap("Canvas/OpenB");
    EXPECT_TRUE(Shown("Canvas/ScreenB"));
    Settle();

    Obj("Canvas/OpenB").Destroy();  // a listener of the manager
    Step();
    Tap("Canvas/CloseB");
    Settle();
    EXPECT_FALSE(Shown("Canvas/ScreenB"));
}

}  // namespace
}  // namespace Velmora::UI
