// The effects demo of the content folder, played headless by the real binary: each effect
// button starts its own effect where it belongs and nowhere else, stickers are stamped on the
// board and the last one undone, scoops pile up on the cone and the bottom one is taken off,
// and balloons are handed out, swallowed by the cloud and back in their pool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/PngCodec.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/FileText.h"
#include "support/RunOutput.h"
#include "support/ScreenshotPicture.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::Json;
using Testing::CommandRun;
using Testing::RunTreatworks;

constexpr const char* kScene = "effects_demo";

using Testing::Picture;
using Testing::ReadPng;

// A box of the 1080 x 1920 reference screen, from the top left.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Pixels inside `box` (scaled to the pictures) that changed clearly between the two pictures.
int Changed(const Picture& a, const Picture& b, Box box) {
    const float s = static_cast<float>(a.width) / 1080.0f;
    int changed = 0;
    for (int y = static_cast<int>(box.y0 * s); y < static_cast<int>(box.y1 * s) && y < a.height; ++y)
        for (int x = static_cast<int>(box.x0 * s); x < static_cast<int>(box.x1 * s) && x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 24) {
                    ++changed;
                    break;
                }
        }
    return changed;
}

class EffectsDemoEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parameterised names hold a '/': one folder per case all the same.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_dir = fs::temp_directory_path() / ("velmora-effects-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        Velmora::Testing::GiveConsent(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The real binary on the demo scene; its output (errors included) comes back.
    CommandRun Run(const std::string& script, const std::string& extra) {
        return RunTreatworks(std::string("--headless --seed 1 --content ") + VELMORA_CONTENT_DIR +
                             " --scene " + kScene + " --data-dir " + (m_dir / "data").string() + " --input " +
                             script + " --dump " + (m_dir / "dump.json").string() + " " + extra);
    }
    Json Dump() const { return Testing::ReadJson((m_dir / "dump.json").string()); }

    // The shown objects right under `parent` in the dump, in hierarchy order.
    static std::vector<Json> ShownChildren(const Json& dump, const std::string& parent) {
        std::vector<Json> shown;
        const std::string prefix = parent + "/";
        for (const Json& o : dump["objects"]) {
            const std::string path = o["path"].get<std::string>();
            if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos &&
                o["activeInHierarchy"].get<bool>())
                shown.push_back(o);
        }
        return shown;
    }

    fs::path m_dir;
};

TEST_F(EffectsDemoEndToEndTest, TheScriptStampsPilesAndCatchesBalloons) {
    const CommandRun run =
        Run(std::string(VELMORA_CONTENT_DIR) + "/scripts/effects_demo_input.json", "--log-level warning");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    const Json dump = Dump();
    EXPECT_EQ(dump["scene"], kScene);

    // Heart, star and sun were stamped where the board was tapped; undo took the sun off.
    const std::vector<Json> stamps = ShownChildren(dump, "Canvas/Main/StampArea");
    ASSERT_EQ(stamps.size(), 2u) << dump.dump();
    EXPECT_EQ(stamps[0]["sprite"], "art/effects/stickers/sticker_heart");
    EXPECT_EQ(stamps[1]["sprite"], "art/effects/stickers/sticker_star");
    // Taps at (300, 1200) and (540, 1250) of the screen; the board's centre is at (540, 1160).
    EXPECT_NEAR(stamps[0]["pos"][0].get<float>(), -240.0f, 1.0f);
    EXPECT_NEAR(stamps[0]["pos"][1].get<float>(), 40.0f, 1.0f);
    EXPECT_NEAR(stamps[1]["pos"][0].get<float>(), 0.0f, 1.0f);
    EXPECT_NEAR(stamps[1]["pos"][1].get<float>(), 90.0f, 1.0f);
    // The board moved its sparks onto each sticker it placed: last onto the sun, at (780, 1180).
    const Json sparks = Testing::FindDumped(dump, "Canvas/Main/Effects/StampSparks").entry;
    EXPECT_NEAR(sparks["pos"][0].get<float>(), 240.0f, 1.0f);
    EXPECT_NEAR(sparks["pos"][1].get<float>(), 220.0f, 1.0f);
    const float side = std::max(stamps[0]["size"][0].get<float>(), stamps[0]["size"][1].get<float>());
    EXPECT_NEAR(side, 150.0f, 0.5f) << "stickers are stamped 150 across";

    // Four scoops piled up, then a tap on the pile took the strawberry one off the bottom: the
    // other three slid down onto the cone, 112 high less an overlap of 30 apart.
    const std::vector<Json> scoops = ShownChildren(dump, "Canvas/Main/Pile/Container");
    ASSERT_EQ(scoops.size(), 3u) << dump.dump();
    const char* flavours[] = {"mint", "chocolate", "vanilla"};
    std::vector<float> heights;
    for (const Json& s : scoops) heights.push_back(s["pos"][1].get<float>());
    std::sort(heights.begin(), heights.end());
    for (std::size_t i = 0; i < scoops.size(); ++i) {
        const float y = heights[i];
        bool found = false;
        for (const Json& s : scoops)
            if (s["pos"][1].get<float>() == y) {
                EXPECT_EQ(s["sprite"], std::string("art/effects/scoops/scoop_") + flavours[i])
                    << "scoop " << i;
                found = true;
            }
        EXPECT_TRUE(found);
        EXPECT_NEAR(y, 82.0f * static_cast<float>(i), 1.0f) << "scoop " << i << " of the pile";
    }

    // Three balloons were handed out (a fourth tap found the pool empty); two were dragged into
    // the cloud, which swallowed them, and they are back in the pool, hidden where they started.
    EXPECT_TRUE(
        Testing::FindDumped(dump, "Canvas/Main/BalloonBlueberry").entry["activeInHierarchy"].get<bool>());
    for (const char* back : {"Canvas/Main/BalloonCherry", "Canvas/Main/BalloonMango"}) {
        const Testing::DumpedObject b = Testing::FindDumped(dump, back);
        ASSERT_TRUE(b.found) << back;
        EXPECT_FALSE(b.entry["activeInHierarchy"].get<bool>()) << back;
        EXPECT_EQ(b.entry["scale"], Json::parse("[1, 1]")) << back;
    }
    EXPECT_NEAR(Testing::FindDumped(dump, "Canvas/Main/BalloonCherry").entry["pos"][0].get<float>(), 110.0f,
                0.5f);
    EXPECT_NEAR(Testing::FindDumped(dump, "Canvas/Main/BalloonCherry").entry["pos"][1].get<float>(), -460.0f,
                0.5f);

    // Two taps on the cupcake stepped it from the plain cake through the frosting to the cherry,
    // which stays; the second tap reached the counter's maximum, whose event put the star up
    // and set the confetti off.
    const std::vector<Json> steps = ShownChildren(dump, "Canvas/Main/Cupcake");
    std::vector<std::string> shownSteps;
    for (const Json& o : steps) shownSteps.push_back(o["path"].get<std::string>());
    EXPECT_EQ(shownSteps,
              (std::vector<std::string>{"Canvas/Main/Cupcake/Cherry", "Canvas/Main/Cupcake/Star"}));
    EXPECT_EQ(Testing::FindDumped(dump, "Canvas/Main/Cupcake/Cherry").entry["sprite"],
              "art/effects/sequence/cupcake_cherry");
    EXPECT_TRUE(Testing::FindDumped(dump, "Canvas/Main/Effects/Confetti").entry["active"].get<bool>());
    EXPECT_FALSE(ShownChildren(dump, "Canvas/Main/Effects/Confetti").empty()) << "confetti flying";

    // The pool saved the one balloon still out, so it is out again when the scene reopens.
    const Json saved = Testing::ReadJson((m_dir / "data" / "ptddata.txt").string());
    // One pair per balloon out, all under the same key: read them all, not into a map.
    std::vector<std::string> released;
    for (const Json& scene : saved["m_sceneData"])
        for (const Json& rec : scene["m_saveables"])
            if (scene["m_sceneId"] == kScene && rec["id"] == "BalloonPool")
                for (const Json& kv : rec["kv"])
                    if (kv["k"].get<std::string>().rfind("pool_release", 0) == 0)
                        released.push_back(kv["v"].get<std::string>());
    EXPECT_EQ(released, std::vector<std::string>{"BalloonBlueberry"});
}

// One effect button tapped alone: the effect's own part of the screen changes and a part it
// never reaches stays exactly as it was; only that effect's controller is shown.
struct EffectCase {
    const char* name;        // the button is "Button" + name
    const char* controller;  // under Canvas/Main/Effects
    Box inside;              // where its particles must be seen a second after the tap
    Box quiet;               // where nothing may change (empty: the effect fills the screen)
};

void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

class EffectsDemoEffectTest : public EffectsDemoEndToEndTest,
                              public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectsDemoEffectTest, ItsButtonStartsItWhereItBelongs) {
    const EffectCase& c = GetParam();
    const fs::path script = m_dir / "script.json";
    std::ofstream(script) << R"({"events": [{"frame": 5, "type": "tap", "target": "Canvas/Main/Button)"
                          << c.name << R"("}]})";
    const fs::path shots = m_dir / "shots";
    const CommandRun run =
        Run(script.string(), "--size 270x480 --frames 60 --screenshots " + shots.string() + " --every 5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    const Picture before = ReadPng(shots / "frame_000005.png"), during = ReadPng(shots / "frame_000060.png");
    ASSERT_EQ(before.width, 270);
    ASSERT_EQ(during.width, 270);
    ASSERT_EQ(before.rgba.size(), during.rgba.size());
    EXPECT_GE(Changed(before, during, c.inside), 40) << "particles in the effect's area";
    if (!c.quiet.Empty()) {
        EXPECT_EQ(Changed(before, during, c.quiet), 0) << "nothing outside it";
    }

    const Json dump = Dump();
    for (const char* other : {"Confetti", "Dust", "Splash", "Sparks", "Twinkle", "StampSparks"}) {
        const Testing::DumpedObject o =
            Testing::FindDumped(dump, std::string("Canvas/Main/Effects/") + other);
        ASSERT_TRUE(o.found) << other;
        EXPECT_EQ(o.entry["active"].get<bool>(), std::string(other) == c.controller) << other;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectsDemoEffectTest,
    ::testing::Values(EffectCase{"Confetti", "Confetti", {0, 0, 1080, 700}, {}},
                      EffectCase{"Dust", "Dust", {90, 1410, 990, 1710}, {40, 540, 1040, 980}},
                      EffectCase{"Splash", "Splash", {240, 600, 840, 1000}, {0, 0, 1080, 250}},
                      EffectCase{"Spread", "Sparks", {40, 540, 1040, 980}, {0, 1500, 1080, 1920}},
                      EffectCase{"Twinkle", "Twinkle", {20, 500, 1060, 1020}, {0, 1300, 1080, 1920}}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora
