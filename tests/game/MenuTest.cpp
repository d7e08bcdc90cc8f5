// The main menu's controller and its buttons on the menu fixture: switch looks, toggles,
// greetings, play, more games, the press and release of a button, and the first-tap hint.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "audio/SfxManager.h"
#include "core/GamePersisters.h"
#include "core/ISceneStarter.h"
#include "game/OTWButton.h"
#include "game/OTWMenu.h"
#include "game/OTWSystem.h"
#include "platform/GameContext.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/RecordingLinkOpener.h"
#include "pretend/persistence/PtdPersister.h"
#include "support/FileText.h"
#include "support/NoEngineStarter.h"

namespace Oakhaven::MenuTesting {
namespace {

using Treatworks::OTWButton;
using Treatworks::OTWMenu;
using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;

// Drives the menu scenes frame by frame and checks the result from outside: object activity and
// scale, the active scene, the log, the audio events and the stored file. Start loads a scene,
// sets the live volumes and runs the first frame; the tests then tap buttons or call the menu's
// handlers directly. The scene "menu" has off looks, greetings, a hint and a play scene that
// exists, while "menu_bare" goes without them and names an unknown scene. Repeated Starts in one
// test share one world. The last test builds a menu by hand, without an engine.
class MenuTest : public MenuFixture {
protected:
    OTWMenu& Menu() { return *Find("Menu").GetBehaviour<OTWMenu>(); }
    // Goes through the menu's own pointer, so it is for use after Start has checked that pointer
    // and while a scene with a menu is loaded.
    Velmora::Audio::SfxManager& Sfx() { return *Menu().Sfx(); }
    // Loads the scene and runs its first frame, where the menu starts.
    void Start(const char* scene, float soundVolume = 1.0f, float musicVolume = 1.0f) {
        Load(scene);
        // The live volumes as the game system left them from the stored settings.
        auto* engine = Velmora::Core::VelEngine::Instance();
        ASSERT_NE(engine, nullptr);
        // Taken from the engine and not through Sfx(), because the menu has not had its first
        // frame yet.
        auto* sfx = engine->GetSystem<Velmora::Audio::AudioSystem>()->GetManager<Velmora::Audio::SfxManager>();
        // The volumes must be in place before the first frame, in which the menu starts and sets
        // its off looks from them.
        sfx->SetVolume(soundVolume);
        sfx->SetBGMVolume(musicVolume);
        world.Step(kDt);
        ASSERT_NE(Menu().Sfx(), nullptr);
        ASSERT_NE(Menu().System(), nullptr);
    }
    // A wrong path already fails in Find, which then hands back the first root object, so the
    // answer means nothing in that case.
    bool Active(const std::string& path) { return Find(path).ActiveSelf(); }
};

TEST_F(MenuTest, TheOffLooksShowTheVolumesTheMenuStartsWith) {
    struct Case {
        float sound, music;
        bool soundOff, musicOff;
    } cases[] = {
        {1.0f, 1.0f, false, false},
        {0.0f, 1.0f, true, false},
        {0.5f, 0.0f, false, true},  // any volume above 0 is on
        {0.0f, 0.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sound " << c.sound << ", music " << c.music);
        // Each row loads the scene afresh, so the looks come from this row's volumes and not from
        // toggles of the row before.
        Start("menu", c.sound, c.music);
        EXPECT_EQ(Active("Canvas/Sound/Off"), c.soundOff);
        EXPECT_EQ(Active("Canvas/Music/Off"), c.musicOff);
    }
}

// The members are reached through pointers to the getters, so one loop serves both switches and
// can also watch the volume that must not move.
TEST_F(MenuTest, TappingATogglesFlipsItsLiveVolumeBetweenZeroAndOneAndItsLook) {
    struct Case {
        const char* button;
        const char* look;
        float (Velmora::Audio::SfxManager::*volume)() const;
        float (Velmora::Audio::SfxManager::*other)() const;
    } cases[] = {
        {"Canvas/Sound", "Canvas/Sound/Off", &Velmora::Audio::SfxManager::Volume,
         &Velmora::Audio::SfxManager::BGMVolume},
        // The look covers the button and takes the hits itself: the tap still reaches the button.
        {"Canvas/Music", "Canvas/Music/Off", &Velmora::Audio::SfxManager::BGMVolume,
         &Velmora::Audio::SfxManager::Volume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Start("menu", 0.5f, 0.5f);
        Velmora::Audio::SfxManager& sfx = Sfx();
        ASSERT_FALSE(Active(c.look)) << "half volume shows as on";
        // From 0.5 the first tap goes to 0, the second to 1 and the third to 0 again: a toggle
        // does not bring the half volume back.
        const float expected[] = {0.0f, 1.0f, 0.0f};
        for (float volume : expected) {
            Tap(c.button);
            EXPECT_EQ((sfx.*c.volume)(), volume);
            EXPECT_EQ(Active(c.look), volume == 0.0f);
        }
        EXPECT_EQ((sfx.*c.other)(), 0.5f) << "the other switch is untouched";
    }
}

TEST_F(MenuTest, WithoutOffLooksTheToggleStillChangesTheVolume) {
    // Start leaves both volumes at 1, so one toggle of each gives 0 and the second gives 1 again.
    Start("menu_bare");
    Tap("Canvas/Sound");
    EXPECT_EQ(Sfx().Volume(), 0.0f);
    Menu().ToggleBGM();
    EXPECT_EQ(Sfx().BGMVolume(), 0.0f);
    Tap("Canvas/Sound");
    Menu().ToggleBGM();
    EXPECT_EQ(Sfx().Volume(), 1.0f);
    EXPECT_EQ(Sfx().BGMVolume(), 1.0f);
}

TEST_F(MenuTest, GreetingsPlayOnceEachAfterTheirDelaysAndUnknownNamesPlayNothing) {
    // Opened before Start, so that complaints made while the scene loads and starts are counted
    // too.
    LogCapture log;
    Start("menu");
    // Frames after the menu's start in which each greeting began (delays 0.5 s and 1 s).
    int greetingFrame = -1, popFrame = -1;
    // 24 frames of 0.125 s are 3 s, well past both delays, so a greeting that played a second time
    // would show in the counts below.
    for (int frame = 1; frame <= 24; ++frame) {
        world.Step(kDt);
        // The check for a negative value keeps the first frame only, since Plays stays above 0
        // once the clip has begun.
        if (greetingFrame < 0 && Plays("greeting") > 0) greetingFrame = frame;
        if (popFrame < 0 && Plays("bubble_pop") > 0) popFrame = frame;
    }
    // 0.5 s is 4 frames and 1 s is 8; one frame more is allowed, because the wait may begin to
    // count in the frame after the menu's start.
    EXPECT_TRUE(greetingFrame == 4 || greetingFrame == 5) << greetingFrame;
    EXPECT_TRUE(popFrame == 8 || popFrame == 9) << popFrame;
    EXPECT_EQ(Plays("greeting"), 1);
    EXPECT_EQ(Plays("bubble_pop"), 1);
    EXPECT_EQ(Plays("no_such_clip"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(MenuTest, WithoutGreetingsNothingPlaysOrStops) {
    Start("menu_bare");
    // 2 s, longer than the greeting delays of the full menu. Events of every kind are then
    // checked, so a stop of some other clip would fail as well.
    Steps(16);
    for (const auto& e : world.Context().Audio().Events())
        EXPECT_TRUE(e.clip == "bg_kids_menu" || e.clip == "bg_kids_gameplay") << e.clip;
    Menu().ToGame();  // an unknown play scene: the menu stays, and there was nothing to stop
    Steps(1);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "menu_bare");
}

TEST_F(MenuTest, PlayCutsTheGreetingsOffButNotItsOwnTapAndLoadsThePlayScene) {
    Start("menu");
    // Start ran one frame and the tap runs two, 0.375 s in all, which is below the first delay of
    // 0.5 s.
    Tap("Canvas/Play");  // well before the first greeting's delay is over
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "play");
    EXPECT_EQ(Plays("tap"), 1) << "the press sound";
    // 3 s in the play scene: a greeting still waiting from the menu would have sounded by now.
    Steps(24);
    EXPECT_EQ(Plays("greeting"), 0);
    EXPECT_EQ(Plays("bubble_pop"), 0);
    // Sfx() would look for the menu object, which belongs to the scene just left, so the manager
    // comes from the engine.
    auto* sfx = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Audio::AudioSystem>()
                    ->GetManager<Velmora::Audio::SfxManager>();
    EXPECT_FALSE(sfx->IsSoundPlaying("greeting"));
}

TEST_F(MenuTest, AnUnknownPlaySceneIsReportedAndTheMenuStays) {
    Start("menu_bare");
    LogCapture log;
    Menu().ToGame();
    Steps(2);
    EXPECT_EQ(log.CountContaining("no scene \"nowhere\" in the build list"), 1);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "menu_bare");
}

TEST_F(MenuTest, TheMenuTellsTheSystemItsBannerAndInterstitialWishes) {
    struct Case {
        const char* scene;
        bool show;
        const char* line;
    } cases[] = {{"menu", true, "show banner"}, {"menu_bare", false, "hide banner"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Opened before Start, because the banner line is logged while the menu starts. A new
        // capture for each row keeps the counts apart.
        LogCapture log;
        Start(c.scene);
        Treatworks::OTWSystem& system = *Menu().System();
        EXPECT_EQ(system.m_isShowBannerOnMenu, c.show);
        EXPECT_EQ(system.m_isShowInterstitialOnMenu, c.show);
        EXPECT_EQ(log.CountContaining(c.line), 1);
    }
}

TEST_F(MenuTest, MoreGamesOpensTheSystemsStoreLinkForTheStoreInUse) {
    auto owned = std::make_unique<Velmora::Platform::RecordingLinkOpener>();
    // Ownership moves to the context on the next line; this reference keeps the recorder readable
    // for as long as it stays installed.
    Velmora::Platform::RecordingLinkOpener& links = *owned;
    world.Context().InstallLinks(std::move(owned));
    Start("menu");
    Treatworks::OTWSystem& system = *Menu().System();
    Tap("Canvas/More");
    // Changed between two taps in the same scene, which shows that the link is chosen at the tap
    // and not when the menu starts.
    system.IsAmazon = true;
    Tap("Canvas/More");
    // Copied out first, since the recorder may be gone once the next line has replaced it.
    const std::vector<std::string> opened = links.Opened();
    world.Context().InstallLinks(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"market://search?q=pub:Oakhaven", "amzn://apps/android?s=Oakhaven"}));
}

TEST_F(MenuTest, AButtonSquashesOnPressAndBouncesBackOnRelease) {
    Start("menu");
    Velmora::Platform::SceneObject& play = Find("Canvas/Play");
    const Velmora::Platform::Vector2 at = Centre("Canvas/Play");
    world.Pointers().Down(0, at);
    Steps(2);  // the press is routed in the first frame, the squash takes 0.1 s
    // The squash takes 0.1 s and a frame 0.125 s, so after the second frame it has reached its end
    // at 0.9.
    EXPECT_NEAR(play.Rect().LocalScale().x, 0.9f, 1e-4f);
    EXPECT_NEAR(play.Rect().LocalScale().y, 0.9f, 1e-4f);
    // Released off the button: no click, so the menu stays, but the way back plays.
    world.Pointers().Move(0, {at.x + 400, at.y});
    world.Pointers().Up(0, {at.x + 400, at.y});
    // One frame routes the release and begins the way back, so the scale must still be below 1;
    // two more frames bring it to full size.
    Steps(1);
    EXPECT_TRUE(play.GetBehaviour<OTWButton>()->Tweener().IsTweenPlaying("tw_release"));
    EXPECT_FALSE(play.GetBehaviour<OTWButton>()->Tweener().IsTweenPlaying("tw_press"));
    EXPECT_LT(play.Rect().LocalScale().x, 1.0f) << "it grows back, it does not jump";
    Steps(2);
    EXPECT_NEAR(play.Rect().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "menu");
}

TEST_F(MenuTest, AButtonWithoutTargetOrWithAnUnknownHandlerIsReportedOnceAndDoesNothing) {
    LogCapture log;
    Start("menu_bare");
    EXPECT_EQ(log.CountContaining("OTWButton on Canvas/Lost: the target has no handler \"ToDance\""), 1);
    EXPECT_EQ(log.CountContaining("OTWButton on Canvas/Loose: m_target is not set"), 1);
    EXPECT_FALSE(Find("Canvas/Lost").GetBehaviour<OTWButton>()->IsBound());
    // Taken after the start has made its reports, so the comparison below sees only errors that
    // the two taps would add.
    const int errors = log.Count(LogLevel::Error);
    Tap("Canvas/Lost");
    Tap("Canvas/Loose");
    EXPECT_EQ(log.Count(LogLevel::Error), errors);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "menu_bare");
    // Together with the unchanged scene this shows that neither tap fell through to a handler of
    // the menu.
    EXPECT_EQ(Sfx().Volume(), 1.0f);
}

TEST_F(MenuTest, TheMenuAnswersToItsFourHandlerNamesExactly) {
    Start("menu");
    for (const char* name : {"ToGame", "OnMoreGames1", "ToggleSound", "ToggleBGM"}) EXPECT_TRUE(Menu().HasHandler(name)) << name;
    // Wrong case, a trailing space, the empty string and a plausible other name: none may match,
    // and invoking them must return false.
    for (const char* name : {"togame", "ToGame ", "", "Start"}) {
        EXPECT_FALSE(Menu().HasHandler(name)) << name;
        EXPECT_FALSE(Menu().InvokeHandler(name)) << name;
    }
    // A handler without a scene change is used here, so Sfx() still finds its menu on the next
    // line.
    EXPECT_TRUE(Menu().InvokeHandler("ToggleSound"));
    EXPECT_EQ(Sfx().Volume(), 0.0f);
}

TEST_F(MenuTest, TheFirstTapHintShowsUntilPlayIsTappedOnceAndNeverAgain) {
    const fs::path stored = m_dir / "data" / "ptddata.txt";
    // Reads the file anew at each call, so it tells what has been written and not what the
    // persister holds in memory. The pair must appear in exactly this form.
    auto firstTapStored = [&] {
        return Velmora::Testing::ReadText(stored).find(R"({"k":"first_tap","v":"1"})") != std::string::npos;
    };
    Start("menu");
    EXPECT_TRUE(Active("Canvas/Hint")) << "a first start shows the hand";
    Tap("Canvas/Sound");
    // The second tap turns the sound on again; two button taps that are not Play leave the hint
    // alone.
    Tap("Canvas/Sound");
    EXPECT_TRUE(Active("Canvas/Hint")) << "only the play button takes the hint away";
    EXPECT_FALSE(firstTapStored());

    Tap("Canvas/Play");
    ASSERT_EQ(world.Scenes().ActiveSceneName(), "play");
    EXPECT_TRUE(firstTapStored()) << "written at once, whatever happens in the play scene";

    // The hint is now hidden by the record in memory, as the store has not been read again.
    Start("menu");
    EXPECT_FALSE(Active("Canvas/Hint")) << "back in the menu";
    // A restart reads the store from its file again.
    auto* persisters =
        Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Serialization::GamePersisters>();
    // Init runs on the persister that already exists, so the next Start depends on what reached
    // the file.
    persisters->GetPersister<Velmora::Pretend::PtdPersister>()->Init(persisters->Serializer());
    Start("menu");
    EXPECT_FALSE(Active("Canvas/Hint")) << "after a restart";
}

TEST_F(MenuTest, AMenuWithoutAHintStoresNoFirstTap) {
    Start("menu_bare");
    // The play scene is unknown, so the menu stays, but the handler has run and would have stored
    // the pair if a hint were set.
    Menu().ToGame();
    Steps(1);
    auto* persisters =
        Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Serialization::GamePersisters>();
    Velmora::Pretend::KVData pair;
    // Only the return value matters; the pair is there because the call needs a place for its
    // result.
    EXPECT_FALSE(persisters->GetPersister<Velmora::Pretend::PtdPersister>()->GetRecord().TryGetPair(
        "first_tap", pair));
}

using NoEngine = Velmora::Testing::NoEngineStarter;

// A plain TEST without the fixture: no scene is loaded, and the starter takes the place of the
// engine.
TEST(MenuWithoutEngine, ReportsOnceAndItsHandlersDoNothing) {
    Velmora::Platform::World world;
    Velmora::Platform::SceneObject* root = world.CreateObject("Menu");
    Velmora::Platform::SceneObject* look = world.CreateObject("Off", root);
    auto* menu = root->AddBehaviour<OTWMenu>();
    // With a look set, a toggle that went on without the audio manager would have something to
    // switch, and the check at the end would see it.
    menu->m_soundOffBtn = look;
    LogCapture log;
    NoEngine starter;
    // Called by hand in the order init, then start. Both get the starter without an engine, yet
    // only one report may come out of the pair.
    menu->InitSceneController(starter);
    menu->StartSceneController(starter);
    EXPECT_EQ(log.CountContaining("OTWMenu on Menu: no engine"), 1);
    menu->ToggleSound();
    menu->ToggleBGM();
    menu->OnMoreGames1();
    EXPECT_TRUE(look->ActiveSelf()) << "nothing to show without the audio manager";
    // Still the one error from the start: the three handlers return without a report of their own.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace Oakhaven::MenuTesting
