// The game's systems, the menu, its buttons and the scene components once something they hold
// has been destroyed while they live on: a system of the engine, the whole engine, the menu's
// looks, another controller of the scene. They must go on with what is left, never reach freed
// memory (the sanitizer build catches that), and load the next scene as usual.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "audio/AudioSystem.h"
#include "audio/SfxManager.h"
#include "core/SceneStarter.h"
#include "core/VelEngine.h"
#include "game/OTWMenu.h"
#include "game/OTWSystem.h"
#include "platform/GameContext.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/RecordingLinkOpener.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"

namespace Oakhaven::MenuTesting {
namespace {

using Treatworks::OTWMenu;
using Treatworks::OTWSystem;
using Velmora::Core::VelEngine;
using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;

constexpr const char* kMenuMusic = "bg_kids_menu";

class GoneTargets : public MenuFixture {
protected:
    // Destroys the objects and runs the frame at whose end they go.
    void Gone(const std::vector<const char*>& paths) {
        for (const char* path : paths) {
            Velmora::Platform::SceneObject* o = world.FindByPath(path);
            ASSERT_NE(o, nullptr) << path;
            o->Destroy();
        }
        world.Step(kDt);
        for (const char* path : paths) ASSERT_EQ(world.FindByPath(path), nullptr) << path;
    }
    void Enter(const char* scene) {
        Load(scene);
        world.Step(kDt);
    }
    static Velmora::Audio::SfxManager* LiveSfx() {
        VelEngine* engine = VelEngine::Instance();
        auto* audio = engine ? engine->GetSystem<Velmora::Audio::AudioSystem>() : nullptr;
        return audio ? audio->GetManager<Velmora::Audio::SfxManager>() : nullptr;
    }
    static OTWSystem* LiveSystem() {
        VelEngine* engine = VelEngine::Instance();
        return engine ? engine->GetSystem<OTWSystem>() : nullptr;
    }
    std::string Stored() const {
        std::ifstream in(m_dir / "data" / "ptddata.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// Store links opened while it lives; the default opener comes back afterwards.
class LinkRecorder {
public:
    explicit LinkRecorder(Velmora::Platform::GameContext& context) : m_context(context) {
        auto owned = std::make_unique<Velmora::Platform::RecordingLinkOpener>();
        m_links = owned.get();
        m_context.InstallLinks(std::move(owned));
    }
    ~LinkRecorder() { m_context.InstallLinks(nullptr); }
    std::size_t Count() const { return m_links->Opened().size(); }

private:
    Velmora::Platform::GameContext& m_context;
    Velmora::Platform::RecordingLinkOpener* m_links;
};

struct MenuCase {
    const char* name;
    std::vector<const char*> gone;
    int liveSystems;       // systems the engine still reaches (0: the engine went too)
    bool menuSeesSystem;   // the menu still reaches the game system
    bool menuSeesAudio;    // ... and the audio manager
    bool togglesWork;      // a switch's tap turns its volume off and shows its off look
    bool opensLink;        // more games opens the store link
    bool storesFirstTap;   // play writes the first tap to the store
    bool systemAfterPlay;  // a game system runs in the play scene
};
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuWithTargetsGone : public GoneTargets, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuWithTargetsGone, ItsButtonsFramesAndThePlaySceneGoOnWithWhatIsLeft) {
    const MenuCase& c = GetParam();
    LinkRecorder links(world.Context());
    Enter("menu");
    OTWMenu& menu = *Find("Menu").GetBehaviour<OTWMenu>();
    auto& starter = *Find("Menu").GetBehaviour<Velmora::Core::SceneStarter>();
    ASSERT_NE(menu.System(), nullptr);
    ASSERT_NE(menu.Sfx(), nullptr);
    ASSERT_FALSE(Find("Canvas/Sound/Off").ActiveSelf());
    ASSERT_FALSE(Find("Canvas/Music/Off").ActiveSelf());

    Gone(c.gone);
    VelEngine* engine = VelEngine::Instance();
    int live = 0;
    if (engine)
        for (const auto& system : engine->Systems()) live += static_cast<bool>(system) ? 1 : 0;
    EXPECT_EQ(live, c.liveSystems);
    EXPECT_EQ(starter.Engine(), engine) << "the scene's starter reads the engine as it is now";
    EXPECT_EQ(menu.System() != nullptr, c.menuSeesSystem);
    EXPECT_EQ(menu.Sfx() != nullptr, c.menuSeesAudio);

    Steps(8);  // engine, scene controllers, buttons and the greetings' delays
    Tap("Canvas/Sound");
    Tap("Canvas/Music");
    if (Velmora::Audio::SfxManager* sfx = LiveSfx()) {
        EXPECT_EQ(sfx->Volume(), c.togglesWork ? 0.0f : 1.0f);
        EXPECT_EQ(sfx->BGMVolume(), c.togglesWork ? 0.0f : 1.0f);
    } else {
        EXPECT_FALSE(c.menuSeesAudio) << "no audio manager is left to switch";
    }
    for (const char* look : {"Canvas/Sound/Off", "Canvas/Music/Off"}) {
        if (const Velmora::Platform::SceneObject* o = world.FindByPath(look)) {
            EXPECT_EQ(o->ActiveSelf(), c.togglesWork) << look;
        }
    }
    Tap("Canvas/More");
    EXPECT_EQ(links.Count(), c.opensLink ? 1u : 0u);

    Tap("Canvas/Play");
    ASSERT_EQ(world.Scenes().ActiveSceneName(), "play");
    EXPECT_EQ(Stored().find(R"({"k":"first_tap","v":"1"})") != std::string::npos, c.storesFirstTap)
        << Stored();
    Steps(4);
    OTWSystem* system = LiveSystem();
    if (c.systemAfterPlay) {
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->CurrentScene(), 1) << "the engine told the game system of the play scene";
    } else {
        EXPECT_EQ(system, nullptr);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Gone, MenuWithTargetsGone,
    ::testing::Values(
        //       name               gone                   live  system audio  toggles link   first  system in play
        MenuCase{"AudioSystem",     {"Engine/Audio"},      2,    true,  false, false,  true,  true,  true},
        MenuCase{"GameSystem",      {"Engine/GameSystem"}, 2,    false, true,  false,  false, true,  false},
        MenuCase{"Persisters",      {"Engine/Persisters"}, 2,    true,  true,  true,   true,  false, true},
        // The play scene's own engine takes over, with new systems.
        MenuCase{"WholeEngine",     {"Engine"},            0,    false, false, false,  false, false, true},
        // Without the hint there is no first tap to remember.
        MenuCase{"LooksAndHint",    {"Canvas/Sound/Off", "Canvas/Music/Off", "Canvas/Hint"},
                                                           3,    true,  true,  true,   true,  false, true},
        MenuCase{"OtherController", {"BubbleRunner"},      3,    true,  true,  true,   true,  true,  true}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(GoneTargets, WithoutTheAudioSystemTheGameSystemChangesScenesSilentlyAndReadsTheSwitchesOff) {
    Enter("menu");
    OTWSystem& system = *LiveSystem();
    ASSERT_EQ(system.GetCurrentBGM(), kMenuMusic);
    Gone({"Engine/Audio"});
    const char* scenes[] = {"play", "menu", "bubbles"};
    const int indices[] = {1, 0, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(scenes[i]);
        Enter(scenes[i]);
        EXPECT_EQ(system.CurrentScene(), indices[i]);
        EXPECT_EQ(system.GetCurrentBGM(), kMenuMusic) << "no music was started";
    }
    system.SetIsSoundOn(true);
    system.SetIsBGMOn(true);
    EXPECT_FALSE(system.IsSoundOn());
    EXPECT_FALSE(system.IsBGMOn());
}

TEST_F(GoneTargets, WithoutTheStoreTheGameSystemsSwitchesChangeOnlyTheLiveVolumes) {
    Enter("menu");
    OTWSystem& system = *LiveSystem();
    const std::string before = Stored();
    Gone({"Engine/Persisters"});
    system.SetIsSoundOn(false);
    system.SetIsBGMOn(false);
    EXPECT_EQ(LiveSfx()->Volume(), 0.0f);
    EXPECT_EQ(LiveSfx()->BGMVolume(), 0.0f);
    EXPECT_FALSE(system.IsSoundOn());
    EXPECT_FALSE(system.IsBGMOn());
    EXPECT_EQ(Stored(), before) << "nothing is left to write them";
}

struct ComponentCase {
    const char* name;
    const char* scene;
    std::vector<const char*> gone;
    const char* object;  // holds the component
    const char* event;   // one of its own, from "tester"
    bool handled;        // what the component answers
};
void PrintTo(const ComponentCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneComponentsWithTheirSystemGone : public GoneTargets,
                                           public ::testing::WithParamInterface<ComponentCase> {};

TEST_P(SceneComponentsWithTheirSystemGone, TheirEventsStillArriveAndReachNothing) {
    const ComponentCase& c = GetParam();
    Enter(c.scene);
    auto& component = *Find(c.object).GetBehaviour<Velmora::Pretend::PtdComponentActive>();
    Gone(c.gone);
    LogCapture log;
    const Velmora::Pretend::BaseSenderEv ev("tester", c.event);
    EXPECT_EQ(component.OnReceiveEvent(ev, Velmora::Pretend::EventScope::Global), c.handled);
    // And through the scene's game controller, as a component of the scene would send it.
    auto* gc = Find("Game").GetBehaviour<Velmora::Pretend::PtdGameController>();
    gc->BroadcastEvent(*Find("Canvas/Main/Tester").GetBehaviour<Velmora::Pretend::PtdObject>(), ev);
    Steps(4);
    EXPECT_EQ(log.CountContaining("show banner"), 0) << "no system to show it";
    EXPECT_EQ(log.CountContaining("hide banner"), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Gone, SceneComponentsWithTheirSystemGone,
    ::testing::Values(
        ComponentCase{"BannerToggleWithoutGameSystem", "ad_components", {"Engine/GameSystem"}, "Canvas/Main/Banner",
                      "ev_banner", true},
        ComponentCase{"BannerToggleWithoutEngine", "ad_components", {"Engine"}, "Canvas/Main/Banner",
                      "ev_banner", true},
        ComponentCase{"AdCounterWithoutGameSystem", "ad_components", {"Engine/GameSystem"}, "Canvas/Main/Counter",
                      "ev_done", true},
        ComponentCase{"AdCounterWithoutEngine", "ad_components", {"Engine"}, "Canvas/Main/Counter",
                      "ev_done", true},
        // Without the store there is no record to empty.
        ComponentCase{"ClearRecordWithoutPersisters", "play", {"Engine/Persisters"}, "Canvas/Main/Cleaner",
                      "ev_clear", false},
        ComponentCase{"ClearRecordWithoutEngine", "play", {"Engine"}, "Canvas/Main/Cleaner",
                      "ev_clear", false}),
    [](const ::testing::TestParamInfo<ComponentCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace Oakhaven::MenuTesting
