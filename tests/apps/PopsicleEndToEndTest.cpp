// The popsicle scene of the game's content played by its input script: colours chosen between
// holds of the ice panel, a release before the lock, the lock and the full mould, the stick,
// the pop and the celebration; the finished popsicle shown on coming back in the same run, a
// new one from its button, and a fresh mould after a restart of the binary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/AudioOutput.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/InputScript.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/PngCodec.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/FileText.h"
#include "support/RunOutput.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::Json;
using Platform::SceneObject;

constexpr float kDt = 1.0f / 60.0f;  // the script's frames are the binary's default
constexpr long long kScriptEnd = 760;
constexpr const char* kBands = "Canvas/Main/Stage/OuterClip/PopGroup/InnerClip/Popsicle";
// The colours the script chooses, bottom band first: cherry, lemon, blueberry, bubblegum.
const std::vector<std::string> kBandColours = {"#DC1C21FA", "#FFEC10FA", "#0467BCFA", "#FF60ACFA"};

std::string ScriptFile() {
    return std::string(VELMORA_CONTENT_SOURCE_DIR) + "/scripts/popsicle_input.json";
}

std::string Hex(const Platform::Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    char text[16];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

class PopsicleEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::RegisterPlatformTypes(m_context.Types());
        RegisterFrameworkTypes(m_context.Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_context.Types());
        m_dir = fs::temp_directory_path() / ("velmora-popsicle-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_data = m_dir / "data";
        Velmora::Testing::GiveConsent(m_data);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    int Plays(const std::string& clip) const {
        int n = 0;
        for (const Platform::AudioOutput::Event& e : m_context.Audio().Events())
            n += e.kind == Platform::AudioOutput::Event::Kind::Play && e.clip == clip;
        return n;
    }

    Platform::GameContext m_context;
    fs::path m_dir;
    fs::path m_data;
};

// The content in a world of the test, stepped through the script as the session loop does.
class LiveRun {
public:
    explicit LiveRun(Platform::GameContext& context, const fs::path& data) : m_world(context) {
        m_world.Context().Environment().SetDataFolder(data);
        m_world.Context().Audio().ClearEvents();
        std::vector<std::string> errors;
        ok = m_world.Scenes().SetContentFolder(VELMORA_CONTENT_DIR) && m_script.Load(ScriptFile(), errors) &&
             m_world.Scenes().LoadSceneNow("popsicle");
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }
    void To(long long frame) {
        while (m_frame < frame) {
            ++m_frame;
            m_script.Apply(m_world, m_frame);
            m_world.Step(kDt);
        }
    }
    // Runs frames without the script (it has ended) until the scene is the one named.
    bool Open(const std::string& scene) {
        if (!m_world.Scenes().LoadScene(scene)) return false;
        for (int i = 0; i < 4; ++i) m_world.Step(kDt);
        return m_world.Scenes().ActiveSceneName() == scene;
    }
    void Broadcast(const std::string& from, const std::string& sender, const std::string& event) {
        SceneObject* game = m_world.FindByPath("Game");
        auto* gc = game ? game->GetBehaviour<Pretend::PtdGameController>() : nullptr;
        auto* object = Find(from).GetBehaviour<Pretend::PtdObject>();
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(object, nullptr);
        gc->BroadcastEvent(*object, Pretend::BaseSenderEv(sender, event));
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) m_world.Step(kDt);
    }
    SceneObject& Find(const std::string& path) {
        SceneObject* o = m_world.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : *m_world.Roots().front();
    }
    bool Active(const std::string& path) { return Find(path).ActiveInHierarchy(); }
    std::vector<std::string> Bands() {
        std::vector<std::string> bands;
        for (const auto& child : Find(kBands).Children())
            if (const auto* image = child->GetBehaviour<Platform::Image>())
                bands.push_back(Hex(image->GetColor()));
        return bands;
    }
    std::string Scene() { return m_world.Scenes().ActiveSceneName(); }

    bool ok = false;

private:
    Platform::World m_world;
    Platform::InputScript m_script;
    long long m_frame = 0;
};

TEST_F(PopsicleEndToEndTest, TheScriptMakesAStripedPopsicleThatIsStillThereOnComingBack) {
    const Platform::LogCapture log;
    LiveRun run(m_context, m_data);
    ASSERT_TRUE(run.ok);

    // First hold: cherry; let go well before the lock, and the level stays.
    run.To(150);
    EXPECT_EQ(run.Bands(), std::vector<std::string>{kBandColours[0]});
    const float afterFirst = run.Find(kBands).Children().back()->Rect().SizeDelta().y;
    EXPECT_NEAR(afterFirst, 140.0f, 2.0f) << "two seconds of 70 units";
    EXPECT_GE(Plays("pour"), 1);
    EXPECT_GE(Plays("splash"), 1);
    run.To(158);
    EXPECT_NEAR(run.Find(kBands).Children().back()->Rect().SizeDelta().y, afterFirst, 1e-3f);
    EXPECT_TRUE(run.Active("Canvas/Main/FlavorLemon/Chosen"));
    EXPECT_FALSE(run.Active("Canvas/Main/FlavorCherry/Chosen"));

    // Two more colours, the third let go below the lock; the fourth locks and fills by itself.
    run.To(460);
    EXPECT_EQ(run.Bands(), (std::vector<std::string>{kBandColours[0], kBandColours[1], kBandColours[2]}));
    EXPECT_TRUE(run.Active("Canvas/Main/IcePanel"));
    EXPECT_TRUE(run.Active("Canvas/Main/Stage/MouldFront"));
    run.To(kScriptEnd - 1);
    EXPECT_EQ(run.Bands(), kBandColours);
    EXPECT_TRUE(run.Active("Canvas/Main/Stage/OuterClip/PopGroup/Edge"));
    EXPECT_TRUE(run.Active("Canvas/Main/Celebration/Confetti"));
    EXPECT_FALSE(run.Active("Canvas/Main/IcePanel")) << "the panel goes with the full mould";
    EXPECT_TRUE(run.Active("Canvas/Main/NewButton"));
    EXPECT_EQ(run.Find("Canvas/Main/Stage/OuterClip/PopGroup").Rect().AnchoredPosition().y, 120.0f)
        << "popped";
    for (const char* clip : {"stick", "pop", "success", "tap"}) EXPECT_GE(Plays(clip), 1) << clip;

    // Away to the menu and back in the same run: the popsicle is there, finished.
    ASSERT_TRUE(run.Open("menu"));
    ASSERT_TRUE(run.Open("popsicle"));
    run.Steps(2);
    EXPECT_TRUE(run.Active("Canvas/Main/Made"));
    EXPECT_FALSE(run.Active("Canvas/Main/Stage"));
    EXPECT_FALSE(run.Active("Canvas/Main/IcePanel"));
    EXPECT_TRUE(run.Active("Canvas/Main/NewButton"));

    // Its button gives a new, empty mould.
    run.Broadcast("Canvas/Main/NewButton", "NewButton", "ev_new_popsicle");
    run.Steps(4);
    EXPECT_EQ(run.Scene(), "popsicle");
    EXPECT_FALSE(run.Active("Canvas/Main/Made"));
    EXPECT_TRUE(run.Active("Canvas/Main/Stage"));
    EXPECT_TRUE(run.Active("Canvas/Main/IcePanel"));
    EXPECT_TRUE(run.Bands().empty());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

// The screenshot's pixels, read at points of the screen (origin bottom-left).
struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool Load(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
        return Platform::PngCodec::Decode(png, width, height, rgba);
    }
    bool Near(int x, int y, const std::string& hex) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        for (int c = 0; c < 3; ++c) {
            const int want = std::stoi(hex.substr(1 + 2 * c, 2), nullptr, 16);
            if (std::abs(static_cast<int>(rgba[at + c]) - want) > 12) return false;
        }
        return true;
    }
};

TEST_F(PopsicleEndToEndTest, TheBinaryShowsTheChosenBandsInsideTheMouldAndARestartStartsFresh) {
    const fs::path dumpFile = m_dir / "dump.json";
    const fs::path shotFile = m_dir / "shot.png";
    const Testing::CommandRun run = Testing::RunTreatworks(
        std::string("--headless --content ") + VELMORA_CONTENT_DIR +
        " --scene popsicle --seed 3 --data-dir " + m_data.string() + " --input " + ScriptFile() +
        " --screenshot " + shotFile.string() + " --dump " + dumpFile.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    const Json dump = Testing::ReadJson(dumpFile);
    Shot shot;
    ASSERT_TRUE(shot.Load(shotFile));
    const Testing::DumpedObject mould = Testing::FindDumped(dump, kBands);
    ASSERT_TRUE(mould.found);
    std::vector<std::string> colours;
    int bandIndex = 0;
    for (const Json& o : dump["objects"]) {
        if (o["path"] != std::string(kBands) + "/fill") continue;
        ASSERT_LT(bandIndex, static_cast<int>(kBandColours.size()));
        const std::string& colour = kBandColours[static_cast<std::size_t>(bandIndex++)];
        colours.push_back(o["color"].get<std::string>());
        // The band on screen: its bottom edge at its world position, drawn 1.25 times; most of
        // a row of points across its middle shows its colour (confetti may cover a few).
        const float x = o["worldPos"][0].get<float>();
        const float y = o["worldPos"][1].get<float>() + o["size"][1].get<float>() * 1.25f * 0.5f;
        int seen = 0;
        for (int i = -4; i <= 4; ++i)
            seen += shot.Near(static_cast<int>(x) + i * 70, static_cast<int>(y), colour);
        EXPECT_GE(seen, 6) << "band " << colour << " around (" << x << ", " << y << ")";
    }
    EXPECT_EQ(colours, kBandColours);
    for (const char* path : {"Canvas/Main/Stage/OuterClip/PopGroup/Edge", "Canvas/Main/Celebration/Confetti",
                             "Canvas/Main/NewButton"}) {
        const Testing::DumpedObject o = Testing::FindDumped(dump, path);
        ASSERT_TRUE(o.found) << path;
        EXPECT_EQ(o.entry["activeInHierarchy"], true) << path;
    }

    // A restart with the same saved data: an empty mould again.
    const fs::path again = m_dir / "again.json";
    const Testing::CommandRun restart = Testing::RunTreatworks(
        std::string("--headless --content ") + VELMORA_CONTENT_DIR +
        " --scene popsicle --frames 3 --data-dir " + m_data.string() + " --dump " + again.string());
    ASSERT_EQ(restart.exitCode, 0) << restart.output;
    const Json fresh = Testing::ReadJson(again);
    EXPECT_EQ(Testing::FindDumped(fresh, "Canvas/Main/Made").entry["activeInHierarchy"], false);
    EXPECT_EQ(Testing::FindDumped(fresh, "Canvas/Main/Stage").entry["activeInHierarchy"], true);
    EXPECT_EQ(Testing::FindDumped(fresh, "Canvas/Main/IcePanel").entry["activeInHierarchy"], true);
    EXPECT_FALSE(Testing::FindDumped(fresh, std::string(kBands) + "/fill").found);
}

}  // namespace
}  // namespace Velmora
