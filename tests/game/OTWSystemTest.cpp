// The game system on the menu fixture: music across scene changes as the simulated audio output
// heard it, the stored volumes, the banner wishes, the ad start-up and the two scene components.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "audio/CSound.h"
#include "game/OTWAdCounter.h"
#include "game/OTWBannerToggle.h"
#include "game/OTWMenu.h"
#include "game/OTWSystem.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "pretend/ICurrentMusic.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/persistence/PtdPersister.h"

namespace Oakhaven::MenuTesting {
namespace {

using Treatworks::OTWSystem;
using Velmora::Platform::AudioOutput;
using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;

// Checks the game system through what the simulated audio output, the log and the stored file
// recorded. Scenes are loaded one after another in one world, so the system and its music live on
// across the changes, and the rows of a table often build on the row before. Enter loads a scene
// and runs one frame, while Load alone is used where the exact number of frames counts. Sounding
// and Plays both work from the output's event list, which must not be cleared in the middle of a
// test. The last tests broadcast events to the banner toggle and the ad counter.
constexpr const char* kMenuMusic = "bg_kids_menu";
constexpr const char* kGameMusic = "bg_kids_gameplay";

class OTWSystemTest : public MenuFixture {
public:
    // Public because CheckAdStartUp is a free function and cannot reach the protected Steps.
    void RunFrames(int frames) { Steps(frames); }

protected:
    // Looks the system up at each call and needs a scene to have been loaded first, since the
    // engine is not there before that.
    OTWSystem& System() {
        auto* engine = Velmora::Core::VelEngine::Instance();
        EXPECT_NE(engine, nullptr);
        OTWSystem* system = engine ? engine->GetSystem<OTWSystem>() : nullptr;
        EXPECT_NE(system, nullptr);
        return *system;
    }
    // Goes through the engine and not the menu, so unlike the helper of the menu tests it also
    // works in play scenes.
    Velmora::Audio::SfxManager& Sfx() {
        return *Velmora::Core::VelEngine::Instance()
                    ->GetSystem<Velmora::Audio::AudioSystem>()
                    ->GetManager<Velmora::Audio::SfxManager>();
    }
    // Voices of the clip that the output started and has not stopped or finished.
    int Sounding(const std::string& clip) {
        // Voices are tracked by id, because one clip can be started several times: voice 1 played
        // and stopped, then voice 2 played, leaves one live voice though Plays gives 2.
        std::set<AudioOutput::VoiceId> live;
        for (const auto& e : world.Context().Audio().Events()) {
            if (e.clip != clip) continue;
            if (e.kind == AudioOutput::Event::Kind::Play) live.insert(e.voice);
            if (e.kind == AudioOutput::Event::Kind::Stop || e.kind == AudioOutput::Event::Kind::End) live.erase(e.voice);
        }
        return static_cast<int>(live.size());
    }
    // Loads the scene and runs one frame, in which the music requested on the change starts.
    void Enter(const char* scene) {
        Load(scene);
        // Without this frame the requested music would not be in the output's events yet.
        world.Step(kDt);
    }
    // Must run before the first scene load, when the stored volumes are read. The temporary stream
    // closes at the end of its statement, so the text is in the file on return.
    void WriteStore(const std::string& json) {
        fs::create_directories(m_dir / "data");
        std::ofstream(m_dir / "data" / "ptddata.txt") << json;
    }
};

// The order of the rows matters: each one is a change from the scene above it, and the first is
// the start of the run.
TEST_F(OTWSystemTest, EachSceneChangeLeavesExactlyTheRightMusicSounding) {
    struct Step {
        const char* scene;
        int menu, game;        // voices sounding after the change
        int newMenuPlays;      // voices of the menu music started by the change
        int newGamePlays;
        const char* current;   // GetCurrentBGM
    } steps[] = {
        // The start-up's play music is stopped before it is ever heard.
        {"menu", 1, 0, 1, 0, kMenuMusic},
        {"play", 0, 1, 0, 1, kGameMusic},
        {"bubbles", 0, 1, 0, 0, kGameMusic},  // play to play: the music runs on
        {"menu", 1, 0, 1, 0, kMenuMusic},
        // Entering the menu restarts its music even when it plays, and it still plays once.
        {"menu", 1, 0, 1, 0, kMenuMusic},
        {"menu_bare", 0, 1, 0, 1, kGameMusic},  // build index 2: a play scene
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scene);
        // The event list grows over the whole test, so the plays of this change are the difference
        // from the counts taken here.
        const int menuPlays = Plays(kMenuMusic), gamePlays = Plays(kGameMusic);
        Enter(s.scene);
        EXPECT_EQ(Sounding(kMenuMusic), s.menu);
        EXPECT_EQ(Sounding(kGameMusic), s.game);
        EXPECT_EQ(Plays(kMenuMusic) - menuPlays, s.newMenuPlays);
        EXPECT_EQ(Plays(kGameMusic) - gamePlays, s.newGamePlays);
        EXPECT_EQ(System().GetCurrentBGM(), s.current);
    }
    // Loops: still sounding long after their clip's length.
    Steps(16);
    EXPECT_EQ(Sounding(kGameMusic), 1);
}

TEST_F(OTWSystemTest, StartingInAPlaySceneKeepsTheStartUpMusicAndNamesIt) {
    Enter("play");
    EXPECT_EQ(Plays(kGameMusic), 1) << "requested at start-up and again by the change, played once";
    EXPECT_EQ(Sounding(kGameMusic), 1);
    EXPECT_EQ(Sounding(kMenuMusic), 0);
    EXPECT_EQ(System().GetCurrentBGM(), kGameMusic) << "so that stopping every sound spares it";
    // The lookup by the interface must give the very same object as the lookup by its own type.
    EXPECT_EQ(Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Pretend::ICurrentMusic>(), &System())
        << "the framework finds it without knowing the game";
}

TEST_F(OTWSystemTest, WithOneMusicTheMenuMusicPlaysEverywhereAlone) {
    // The scene with the one-music setting has to come first; the others show that the setting
    // holds after it has been left.
    const char* scenes[] = {"start_one_music", "play", "menu", "bubbles"};
    for (const char* scene : scenes) {
        SCOPED_TRACE(scene);
        Enter(scene);
        EXPECT_EQ(Sounding(kMenuMusic), 1);
        EXPECT_EQ(Sounding(kGameMusic), 0);
        EXPECT_EQ(System().GetCurrentBGM(), kMenuMusic);
    }
    // Counted over all four scenes, so entering the menu does not restart the music here, unlike
    // in the run with two musics.
    EXPECT_EQ(Plays(kMenuMusic), 1) << "never restarted";
    EXPECT_EQ(Plays(kGameMusic), 0);
}

TEST_F(OTWSystemTest, TheCurrentMusicIsEmptyUntilTheFirstSceneChange) {
    // Listeners hear a load in the order they subscribed: this one before the engine's.
    std::string atStart = "unread";
    bool startUpMusicHeld = false;
    // Added before the first load, and so ahead of the engine's own listener: it sees the system
    // after start-up but before the change is handled.
    const int listener = world.Scenes().AddSceneLoadedListener([&](int) {
        auto* engine = Velmora::Core::VelEngine::Instance();
        // Only the first call with an engine counts; later loads must not overwrite what was read.
        if (!engine || atStart != "unread") return;
        atStart = engine->GetSystem<OTWSystem>()->GetCurrentBGM();
        // The start-up has already given the play music to a player, although the current name is
        // still empty. Empty slots are skipped.
        for (const auto& player : Sfx().m_sources)
            startUpMusicHeld = startUpMusicHeld || (player && player->GetAudioName() == kGameMusic);
    });
    Enter("play");
    // The listener holds references to locals of this test, so it must be gone before they are.
    world.Scenes().RemoveSceneLoadedListener(listener);
    EXPECT_EQ(atStart, "");
    EXPECT_TRUE(startUpMusicHeld);
    EXPECT_EQ(System().GetCurrentBGM(), kGameMusic);
}

TEST_F(OTWSystemTest, TheStoredVolumesApplyAtStartAndTheSwitchesAreStored) {
    // One volume between 0 and 1 and one at 0: the first counts as on, the second as off.
    WriteStore(R"({"m_soundVolume":0.5,"m_bgmVolume":0})");
    Enter("menu");
    EXPECT_EQ(Sfx().Volume(), 0.5f);
    EXPECT_EQ(Sfx().BGMVolume(), 0.0f);
    EXPECT_TRUE(System().IsSoundOn());
    EXPECT_FALSE(System().IsBGMOn());
    for (const auto& e : world.Context().Audio().Events())
        if (e.kind == AudioOutput::Event::Kind::Play && e.clip == kMenuMusic) {
            EXPECT_EQ(e.volume, 0.0f) << "the menu music starts muted";
        }

    // Both switches go against their stored state. Switching on gives full volume, 1, and not some
    // earlier value.
    System().SetIsSoundOn(false);
    System().SetIsBGMOn(true);
    EXPECT_EQ(Sfx().Volume(), 0.0f);
    EXPECT_EQ(Sfx().BGMVolume(), 1.0f);
    // Read straight after the setters, with no frame in between, so the values must be written at
    // once.
    std::ifstream in(m_dir / "data" / "ptddata.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"m_soundVolume\":0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"m_bgmVolume\":1"), std::string::npos) << text;
}

TEST_F(OTWSystemTest, BannerWishesOnlyLogUntilTheBannerLoadsAndTheMenuWishAppliesThen) {
    Enter("menu");  // the menu wants the banner
    OTWSystem& system = System();
    {
        // Each block has its own capture, so the line counts hold for that block's calls alone.
        LogCapture log;
        system.ShowBanner(true);
        system.ShowBanner(false);
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0].text, "show banner");
        EXPECT_EQ(log.Lines()[1].text, "hide banner");
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
        EXPECT_FALSE(system.IsBannerLoaded());
    }
    {
        LogCapture log;
        // A failed load leaves the banner unloaded and logs the given text alone, with no show or
        // hide line.
        system.OnBannerFailedToLoad("No fill.");
        EXPECT_FALSE(system.IsBannerLoaded());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, "No fill.") << "the network's words, unchanged";
    }
    struct Case {
        const char* scene;
        std::vector<std::string> lines;
        bool hideInMenu;
    } cases[] = {{"menu", {"show banner"}, false}, {"menu", {"hide banner"}, true}, {"play", {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Enter(c.scene);
        // Set after the scene has been entered and before the banner loads, so that the wish is in
        // place when OnBannerLoaded applies it.
        System().HideBannerInMenu(c.hideInMenu);
        // Opened only now, because entering the menu logs a banner line of its own. In the play
        // scene the loaded banner must log nothing.
        LogCapture log;
        System().OnBannerLoaded();
        EXPECT_TRUE(System().IsBannerLoaded());
        std::vector<std::string> lines;
        for (const auto& l : log.Lines()) lines.push_back(l.text);
        EXPECT_EQ(lines, c.lines);
    }
}

// The ad start-up of a run that starts in the scene; without the ad networks in the build
// nothing counts toward an interstitial, and nothing complains.
void CheckAdStartUp(OTWSystemTest& test, OTWSystem& system, bool adsOn, const LogCapture& log) {
    // Expects a run in which no frame has passed since the load, because the frames below are
    // counted from the start.
    EXPECT_EQ(system.ShouldShowAds(), adsOn);
    test.RunFrames(3);  // 0.375 s
    EXPECT_FALSE(system.AdsStarted()) << "not before half a second";
    // Five frames make 0.625 s, past the wait of 0.5 s. With ads off the wait ends as well, but
    // nothing is started.
    test.RunFrames(2);
    EXPECT_EQ(system.AdsStarted(), adsOn);
    // Eight counts and another second of frames: the state must stay as it was, without an error
    // or a warning.
    for (int i = 0; i < 8; ++i) system.IncrementAdCounter();
    test.RunFrames(8);
    EXPECT_EQ(system.AdsStarted(), adsOn);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(OTWSystemTest, WithAdsOffTheAdStartUpEndsAfterItsWait) {
    LogCapture log;
    // Load and not Enter: the extra frame of Enter would make the first check fall at 4 frames,
    // exactly 0.5 s, instead of 0.375 s.
    Load("menu");
    CheckAdStartUp(*this, System(), false, log);
}

TEST_F(OTWSystemTest, WithAdsOnTheAdStartUpGoesOnAfterItsWait) {
    LogCapture log;
    // This scene turns the ads on; the frames are the same as in the test with ads off, so only
    // the setting differs.
    Load("start_ads");
    CheckAdStartUp(*this, System(), true, log);
}

TEST_F(OTWSystemTest, MoreGamesLinkFollowsTheStoreSetting) {
    Enter("menu");
    OTWSystem& system = System();
    EXPECT_EQ(system.MoreGameLink(), "market://search?q=pub:Oakhaven");
    // The link is worked out at each call, so the change shows at once without a new scene.
    system.IsAmazon = true;
    EXPECT_EQ(system.MoreGameLink(), "amzn://apps/android?s=Oakhaven");
}

// Adds what the two ad components need: a way to send events through the scene's game controller
// and a view of the log reduced to banner lines.
class AdComponents : public OTWSystemTest {
protected:
    // The Tester object always does the sending; the sender name in the event is separate, so
    // "shop" needs no object of its own.
    void Broadcast(const char* sender, const char* event) {
        auto* gc = Find("Game").GetBehaviour<Velmora::Pretend::PtdGameController>();
        gc->BroadcastEvent(*Find("Canvas/Main/Tester").GetBehaviour<Velmora::Pretend::PtdObject>(),
                           Velmora::Pretend::BaseSenderEv(sender, event));
    }
    // Drops every other line and keeps the order, so that unrelated log output of a scene start
    // cannot upset the comparison.
    static std::vector<std::string> Banners(const LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& l : log.Lines())
            if (l.text == "show banner" || l.text == "hide banner") out.push_back(l.text);
        return out;
    }
};

TEST_F(AdComponents, TheBannerToggleAppliesItsWishOnInitAndEachEventsFlag) {
    // Opened before the scene is entered, because the toggle applies its wish while it is
    // initialised.
    LogCapture start;
    Enter("ad_components");
    EXPECT_EQ(Banners(start), std::vector<std::string>{"hide banner"}) << "only the one set to toggle on awake";
    struct Case {
        const char* sender;
        const char* event;
        std::vector<std::string> lines;
    } cases[] = {
        {"tester", "ev_banner", {"show banner"}},
        {"shop", "ev_banner", {"hide banner"}},
        {"tester", "ev_other", {}},
        {"tester", "ev_quiet_banner", {"show banner"}},
        {"tester", "ev_quiet", {}},  // switches Quiet off
        {"tester", "ev_quiet_banner", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        LogCapture log;
        Broadcast(c.sender, c.event);
        EXPECT_EQ(Banners(log), c.lines);
    }
}

TEST_F(AdComponents, TheAdCounterReactsToItsEventsWhileActive) {
    Enter("ad_components");
    auto* counter = Find("Canvas/Main/Counter").GetBehaviour<Treatworks::OTWAdCounter>();
    // The counter must have found the system by itself during the start; the filter checks below
    // build on a component that is set up.
    ASSERT_EQ(counter->System(), &System());
    using Velmora::Pretend::EventScope;
    const Velmora::Pretend::BaseSenderEv done("tester", "ev_done");
    // Called directly, because the return value tells whether the event was taken, which a
    // broadcast does not show here.
    EXPECT_TRUE(counter->OnReceiveEvent(done, EventScope::Global));
    EXPECT_FALSE(counter->OnReceiveEvent(done, EventScope::Sibling)) << "the scope is part of the filter";
    EXPECT_FALSE(counter->OnReceiveEvent(Velmora::Pretend::BaseSenderEv("tester", "ev_dune"), EventScope::Global));
    // Switched off by an event and not by a setter, so the route through the controller is tested
    // too; after it even the matching event is refused.
    Broadcast("tester", "ev_counter_off");
    EXPECT_FALSE(counter->IsActive());
    EXPECT_FALSE(counter->OnReceiveEvent(done, EventScope::Global));
}

}  // namespace
}  // namespace Oakhaven::MenuTesting
