// The game on its real content, left the ways a child leaves it: quitting in the middle of
// play, the phone sending the app to the background, the window losing the focus. What was
// done is in ptddata.txt each time, without Back or S. And the picture of a scene change:
// the treat picker fades into the slushy scene.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AppEnvironment.h"
#include "game/TreatworksTypes.h"
#include "platform/GameContext.h"
#include "platform/InputScript.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/PngCodec.h"
#include "platform/SceneManager.h"
#include "platform/SdlEventPump.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/FileText.h"
#include "support/ScreenshotPicture.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::Json;

constexpr const char* kTopping = "ToppingCherry";
constexpr const char* kStuckTopping = "Canvas/Main/Cup/ToppingArea/ToppingCherry";

std::string Fixture(const std::string& name) {
    return std::string(VELMORA_FIXTURES_DIR) + "/lifecycle/" + name;
}

using Velmora::Testing::ReadText;

// The topping's stored record in any scene of ptddata.txt: its "parent" and "collider_area"
// pairs, "<none>" for what is missing.
struct StoredTopping {
    std::string parent = "<none>";
    std::string colliderArea = "<none>";
};

StoredTopping ReadTopping(const fs::path& file) {
    StoredTopping t;
    Json saved;
    if (!Platform::JsonText::Parse(ReadText(file), saved)) return t;
    for (const Json& scene : saved["m_sceneData"])
        for (const Json& rec : scene["m_saveables"])
            if (rec["id"] == kTopping)
                for (const Json& kv : rec["kv"]) {
                    if (kv["k"] == "parent") t.parent = kv["v"];
                    if (kv["k"] == "collider_area") t.colliderArea = kv["v"];
                }
    return t;
}

using Velmora::Testing::CommandRun;
using Velmora::Testing::RunTreatworks;

class LifecycleEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("velmora-lifecycle-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_data = m_dir / "data";
        Velmora::Testing::GiveConsent(m_data);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
    fs::path m_data;
};

TEST_F(LifecycleEndToEndTest, QuittingInTheMiddleOfPlayKeepsTheStuckTopping) {
    // Play, the topping dragged onto the cup, time for it to stick, then quit: no Back, no S.
    const CommandRun r =
        RunTreatworks("--headless --dt 0.05 --size 540x960 --data-dir " + m_data.string() + " --input " +
                      Fixture("topping_then_quit.json") + " --dump " + (m_dir / "dump.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(ReadText(m_dir / "dump.json").find(kStuckTopping), std::string::npos)
        << "the topping did not stick";
    const StoredTopping t = ReadTopping(m_data / "ptddata.txt");
    EXPECT_EQ(t.parent, "Cup");
    EXPECT_NE(t.colliderArea, "<none>") << ReadText(m_data / "ptddata.txt");
    EXPECT_FALSE(t.colliderArea.empty());

    // The next start finds it on the cup.
    const CommandRun again =
        RunTreatworks("--headless --dt 0.05 --size 540x960 --scene slushy --frames 3 --data-dir " +
                      m_data.string() + " --dump " + (m_dir / "again.json").string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(ReadText(m_dir / "again.json").find(kStuckTopping), std::string::npos);
}

// --- in the middle of a run: the game's world stepped as the frame loop steps it ---

enum class Road { SdlQueue, InputScript };

struct LeaveCase {
    const char* name;
    Road road;
    bool focus;  // the window's focus lost, else the app sent to the background
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LifecycleMidRunTest : public LifecycleEndToEndTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    static constexpr long long kLeaveFrame = 60;

    void SetUp() override {
        LifecycleEndToEndTest::SetUp();
        Velmora::Platform::RegisterPlatformTypes(m_world.Context().Types());
        Velmora::RegisterFrameworkTypes(m_world.Context().Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_world.Context().Types());
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        m_world.Context().Environment().SetDataFolder(m_data);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        LifecycleEndToEndTest::TearDown();
    }

    // The script of the play, with the moment of leaving added when the script tells it.
    bool LoadScript(const std::string& leaveEvent) {
        std::string text = ReadText(Fixture("topping_stuck.json"));
        if (!leaveEvent.empty()) {
            const std::size_t end = text.rfind(']');
            text.insert(
                end, ", {\"frame\": " + std::to_string(kLeaveFrame) + ", \"type\": \"" + leaveEvent + "\"}");
        }
        std::vector<std::string> errors;
        const bool ok = m_script.LoadText(text, "topping_stuck.json", errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        return ok;
    }

    // One frame as the window's loop runs it: SDL's events, the script, the frame.
    void Step() {
        ++m_frame;
        m_pump.PumpAll(m_world);
        m_script.Apply(m_world, m_frame);
        m_world.Step(0.05f);
    }
    void To(long long frame) {
        while (m_frame < frame) Step();
    }
    static void Push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void PushLeave(bool focus) {
        if (focus)
            Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
        else
            Push(SDL_APP_WILLENTERBACKGROUND);
    }

    fs::path File() const { return m_data / "ptddata.txt"; }

    Platform::World m_world;
    Platform::SdlEventPump m_pump;
    Platform::InputScript m_script;
    long long m_frame = 0;
};

TEST_P(LifecycleMidRunTest, LeavingTheAppSavesThePlayAtThatMomentOnly) {
    const LeaveCase& c = GetParam();
    const Platform::LogCapture log;
    ASSERT_TRUE(m_world.Scenes().SetContentFolder(VELMORA_CONTENT_DIR));
    ASSERT_TRUE(LoadScript(c.road == Road::InputScript ? (c.focus ? "focus_lost" : "background") : ""));
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow(0));

    To(kLeaveFrame - 1);
    ASSERT_EQ(m_world.Scenes().ActiveSceneName(), "slushy");
    ASSERT_NE(m_world.FindByPath(kStuckTopping), nullptr) << "the topping did not stick";
    EXPECT_EQ(ReadTopping(File()).colliderArea, "<none>") << "nothing is saved before the app is left";

    if (c.road == Road::SdlQueue) PushLeave(c.focus);
    Step();
    const StoredTopping t = ReadTopping(File());
    EXPECT_EQ(t.parent, "Cup");
    EXPECT_NE(t.colliderArea, "<none>");
    EXPECT_FALSE(m_world.QuitRequested()) << "the run goes on";
    EXPECT_EQ(m_world.Scenes().ActiveSceneName(), "slushy");

    // Not again while the play goes on, nor for a second loss of a focus already lost.
    fs::remove(File());
    To(kLeaveFrame + 10);
    if (c.focus) Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    To(kLeaveFrame + 20);
    EXPECT_FALSE(fs::exists(File()));

    if (c.focus) {
        // Back in focus and lost again: saved again.
        Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
        Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
        Step();
        EXPECT_EQ(ReadTopping(File()).parent, "Cup");
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, LifecycleMidRunTest,
                         ::testing::Values(LeaveCase{"BackgroundFromSdl", Road::SdlQueue, false},
                                           LeaveCase{"BackgroundFromTheScript", Road::InputScript, false},
                                           LeaveCase{"FocusLostFromSdl", Road::SdlQueue, true},
                                           LeaveCase{"FocusLostFromTheScript", Road::InputScript, true}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// --- the fade, in the real binary's screenshots ---

using Testing::Picture;
using Testing::ReadPng;

TEST_F(LifecycleEndToEndTest, ThePickerFadesIntoTheSlushySceneAndThenShowsItAlone) {
    // The slushy picture is let go on frame 4: the slushy scene is loaded at the end of that frame.
    const fs::path shots = m_dir / "shots";
    const CommandRun r = RunTreatworks(
        "--headless --dt 0.05 --size 216x384 --frames 16 --scene picker --data-dir " + m_data.string() +
        " --input " + Fixture("play.json") + " --screenshots " + shots.string() + " --every 1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto shot = [&](int frame) {
        char name[32];
        std::snprintf(name, sizeof(name), "frame_%06d.png", frame);
        Picture p = ReadPng(shots / name);
        EXPECT_EQ(p.width, 216) << name;
        return p;
    };
    const Picture picker = shot(4), middle = shot(7), settled = shot(11), slushy = shot(16);
    ASSERT_EQ(picker.rgba.size(), slushy.rgba.size());
    ASSERT_EQ(middle.rgba.size(), slushy.rgba.size());
    ASSERT_EQ(settled.rgba.size(), slushy.rgba.size());

    // Where the two scenes differ clearly, the middle of the fade lies between them.
    int differing = 0, between = 0, settledOff = 0;
    const std::size_t pixels = slushy.rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* a = &picker.rgba[i * 4];
        const std::uint8_t* b = &slushy.rgba[i * 4];
        const std::uint8_t* m = &middle.rgba[i * 4];
        const std::uint8_t* s = &settled.rgba[i * 4];
        if (s[0] != b[0] || s[1] != b[1] || s[2] != b[2]) ++settledOff;
        int channel = 0;
        for (int k = 1; k < 3; ++k)
            if (std::abs(a[k] - b[k]) > std::abs(a[channel] - b[channel])) channel = k;
        if (std::abs(a[channel] - b[channel]) < 80) continue;
        ++differing;
        const float way =
            static_cast<float>(m[channel] - a[channel]) / static_cast<float>(b[channel] - a[channel]);
        if (way > 0.15f && way < 0.85f) ++between;
    }
    ASSERT_GT(differing, static_cast<int>(pixels / 4)) << "the two scenes look alike";
    EXPECT_GT(between, differing * 9 / 10)
        << "mid-fade, " << between << " of " << differing << " pixels mix the scenes";
    // After 0.35 s the slushy scene alone (a few of its pixels move on their own).
    EXPECT_LT(settledOff, static_cast<int>(pixels / 100)) << settledOff << " pixels still differ";
}

}  // namespace
}  // namespace Velmora
