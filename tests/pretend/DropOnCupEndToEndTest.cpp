// Headless runs of the real treatworks binary over a small cafe scene: a topping dragged
// onto a cup sticks into the cup's area and is there again after a restart; beside the cup
// it falls to the floor; a bin swallows a can that comes back; layering, snap-back, border
// clamp, the canvas bottom as the last ground, and broken content that must not crash.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "support/CommandRun.h"
#include "support/FileText.h"
#include "support/RunOutput.h"

namespace {

using Velmora::Platform::Json;

using RunResult = Velmora::Testing::CommandRun;
using Velmora::Testing::DumpedObject;
using Velmora::Testing::FindDumped;
using Velmora::Testing::ReadJson;

class DropOnCupEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-drop-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    static std::string Fixture(const std::string& name) {
        return std::string(VELMORA_FIXTURES_DIR) + "/drop_on_cup/" + name;
    }

    // One run; frames > 0 stops the script early so a dump can show the middle of a run.
    RunResult Run(const std::string& input, const std::string& dumpName, const std::string& scene = "cafe",
                  int frames = 0) {
        std::string command = std::string(VELMORA_TREATWORKS_BIN) + " --headless --content " +
                              Fixture("") + " --scene " + scene + " --data-dir " +
                              (m_dir / "data").string() + " --input " + Fixture(input) + " --dump " +
                              (m_dir / dumpName).string();
        if (frames > 0) command += " --frames " + std::to_string(frames);
        return Velmora::Testing::RunCommand(command);
    }

    Json Dump(const std::string& name) { return ReadJson(m_dir / name); }
    static float Num(const Json& v) { return v.get<float>(); }

    // The saved pairs of one object of one scene in ptddata.txt.
    std::map<std::string, std::string> SavedPairs(const std::string& sceneId, const std::string& id) {
        return Velmora::Testing::SavedPairs(ReadJson(m_dir / "data" / "ptddata.txt"), sceneId, id);
    }

    static std::vector<std::string> Lines(const std::string& text, const std::string& level) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("[" + level + "]", 0) == 0) lines.push_back(line);
        return lines;
    }

    std::filesystem::path m_dir;
};

TEST_F(DropOnCupEndToEndTest, AToppingDroppedOverTheCupSticksIntoItsAreaAndIsThereAfterARestart) {
    // Let go above the cup, picked at again while it glides in (refused: it is busy), S saves.
    RunResult first = Run("input_cup.json", "first.json");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(Lines(first.output, "error").empty()) << first.output;
    EXPECT_TRUE(Lines(first.output, "warning").empty()) << first.output;

    Json dump = Dump("first.json");
    EXPECT_FALSE(FindDumped(dump, "Canvas/Main/Topping").found);
    EXPECT_FALSE(FindDumped(dump, "Canvas/Main/Layers/Topping").found);
    DumpedObject topping = FindDumped(dump, "Canvas/Main/Cup/CupArea/Topping");
    ASSERT_TRUE(topping.found) << "re-parented into the cup's area";
    EXPECT_EQ(topping.entry["pos"], Json::array({0, 0})) << "the stick tween centred it on the area";
    EXPECT_EQ(topping.entry["scale"], Json::array({1, 1}));
    // The stuck event went out once: its toggle switched the mark off and not back on.
    EXPECT_EQ(FindDumped(dump, "Canvas/Main/Stuck").entry["active"], false);

    std::map<std::string, std::string> saved = SavedPairs("cafe", "Topping");
    EXPECT_EQ(saved["parent"], "Cup");
    EXPECT_EQ(saved["collider_area"], "cup_area");
    EXPECT_EQ(saved.count("stick_to_other"), 0u);

    // A new run with the same data folder places it straight into the area it was stuck in.
    RunResult second = Run("input_restart.json", "second.json");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(Lines(second.output, "error").empty()) << second.output;
    Json again = Dump("second.json");
    DumpedObject restored = FindDumped(again, "Canvas/Main/Cup/CupArea/Topping");
    ASSERT_TRUE(restored.found) << "restored inside the cup's area";
    EXPECT_EQ(restored.entry["pos"], Json::array({0, 0}));
    EXPECT_FALSE(FindDumped(again, "Canvas/Main/Layers/Topping").found) << "an object with a parent is not layered";
    EXPECT_EQ(SavedPairs("cafe", "Topping")["collider_area"], "cup_area");
}

TEST_F(DropOnCupEndToEndTest, MidGlideTheToppingAlreadyBelongsToTheCupAndIsOnItsWayIn) {
    // The hit comes on the fall a few frames after the release at frame 25.
    RunResult r = Run("input_cup.json", "mid.json", "cafe", 50);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    DumpedObject topping = FindDumped(Dump("mid.json"), "Canvas/Main/Cup/CupArea/Topping");
    ASSERT_TRUE(topping.found) << "moved under the area at once, before the tween ends";
    const float x = Num(topping.entry["pos"][0]), y = Num(topping.entry["pos"][1]);
    EXPECT_GT(y, 1.0f) << "still above the area's centre";
    EXPECT_LT(y, 150.0f) << "entered from where it touched the area's top";
    EXPECT_GE(x, 0.0f);
    EXPECT_EQ(FindDumped(Dump("mid.json"), "Canvas/Main/Stuck").entry["active"], true) << "not stuck yet";
}

TEST_F(DropOnCupEndToEndTest, DroppedBesideTheCupItFallsToTheFloorLandsAndIsLayered) {
    RunResult r = Run("input_beside.json", "beside.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Lines(r.output, "error").empty()) << r.output;
    Json dump = Dump("beside.json");
    EXPECT_FALSE(FindDumped(dump, "Canvas/Main/Cup/CupArea/Topping").found) << "no collision beside the cup";
    // Landed: the processed report put it back into the layer group.
    DumpedObject topping = FindDumped(dump, "Canvas/Main/Layers/Topping");
    ASSERT_TRUE(topping.found);
    // The floor's top is at -780; the topping (100 high) rests overlapping it, as it touched it
    // on the frame of the landing, far below where it was let go.
    const float bottom = Num(topping.entry["pos"][1]) - 50.0f;
    EXPECT_LE(bottom, -780.0f);
    EXPECT_GT(bottom, -820.0f) << "on the floor, not through it";
    EXPECT_EQ(FindDumped(dump, "Canvas/Main/Stuck").entry["active"], true);
    // Lowest bottom is drawn in front: it is the last of the layer group.
    EXPECT_EQ(topping.entry["sibling"], 3);
}

TEST_F(DropOnCupEndToEndTest, LayeringBinSnapBackBorderAndTheCanvasBottom) {
    RunResult r = Run("input_misc.json", "misc.json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Lines(r.output, "error").empty()) << r.output;
    EXPECT_TRUE(Lines(r.output, "warning").empty()) << r.output;
    Json dump = Dump("misc.json");

    // Three free layerables, bottoms at 100 (Jar1), 0 (Jar2) and 50 (Jar3), authored in the
    // order Jar2, Jar1, Jar3: drawn back to front by height.
    EXPECT_EQ(FindDumped(dump, "Canvas/Main/Layers/Jar1").entry["sibling"], 1);
    EXPECT_EQ(FindDumped(dump, "Canvas/Main/Layers/Jar3").entry["sibling"], 2);
    EXPECT_EQ(FindDumped(dump, "Canvas/Main/Layers/Jar2").entry["sibling"], 3);
    EXPECT_EQ(FindDumped(dump, "Canvas/Main/Layers/Topping").entry["sibling"], 0) << "the highest, at the back";

    // The can went into the bin and came back where it started, drawn behind its siblings.
    DumpedObject can = FindDumped(dump, "Canvas/Main/Can");
    ASSERT_TRUE(can.found);
    EXPECT_EQ(can.entry["pos"], Json::array({-350, 350}));
    EXPECT_EQ(can.entry["scale"], Json::array({1, 1}));
    EXPECT_EQ(can.entry["sibling"], 0);
    EXPECT_FALSE(FindDumped(dump, "Canvas/Main/Bin/Can").found);
    EXPECT_EQ(FindDumped(dump, "Canvas/Main/Swallowed").entry["active"], false) << "swallowed once";

    // The spoon went home into its tray after the release.
    DumpedObject spoon = FindDumped(dump, "Canvas/Main/Tray/Spoon");
    ASSERT_TRUE(spoon.found);
    EXPECT_EQ(spoon.entry["pos"], Json::array({0, 0}));

    // The slider was pulled far right but stays inside its track (600 wide, slider 80), on its
    // line, and under its parent.
    DumpedObject slider = FindDumped(dump, "Canvas/Main/Slider");
    ASSERT_TRUE(slider.found);
    EXPECT_EQ(slider.entry["pos"], Json::array({260, 800}));

    // No ground below the cherry: the canvas bottom (-960) catches it, 10 units below its
    // bottom edge (it is 60 high).
    DumpedObject cherry = FindDumped(dump, "Canvas/Main/Cherry");
    ASSERT_TRUE(cherry.found);
    EXPECT_FLOAT_EQ(Num(cherry.entry["pos"][1]), -920.0f);
}

TEST_F(DropOnCupEndToEndTest, MidRunTheBinHoldsTheShrinkingCanAndTheSpoonIsOnItsWayHome) {
    RunResult r = Run("input_misc.json", "mid.json", "cafe", 50);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Json dump = Dump("mid.json");
    DumpedObject can = FindDumped(dump, "Canvas/Main/Bin/Can");
    ASSERT_TRUE(can.found) << "moved under the destroyer while it is swallowed";
    EXPECT_GT(Num(can.entry["scale"][0]), 0.0f);
    EXPECT_LT(Num(can.entry["scale"][0]), 1.0f);
    EXPECT_EQ(FindDumped(dump, "Canvas/Main/Swallowed").entry["active"], true) << "not swallowed yet";
    DumpedObject spoon = FindDumped(dump, "Canvas/Main/Tray/Spoon");
    ASSERT_TRUE(spoon.found) << "back under the tray at once, gliding home";
    EXPECT_LT(Num(spoon.entry["pos"][1]), 0.0f);
    EXPECT_GT(Num(spoon.entry["pos"][1]), -400.0f);
}

TEST_F(DropOnCupEndToEndTest, BrokenCollidersAreToldOnceAndTheSceneStillPlays) {
    // The cup's area reference in the template names nothing, Bare has no areas, Stray's only
    // trigger names an area no collider has. Both are dropped over the cup, Bare twice.
    RunResult r = Run("input_faults.json", "faults.json", "cafe_faults");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> errors = Lines(r.output, "error");
    ASSERT_EQ(errors.size(), 1u) << r.output;
    EXPECT_NE(errors[0].find("faults_canvas.json"), std::string::npos);
    EXPECT_NE(errors[0].find("Canvas/Main/Cup/Rim"), std::string::npos);
    const std::vector<std::string> warnings = Lines(r.output, "warning");
    const std::vector<std::string> expected = {
        "ptd collider of Canvas/Main/Cup: collision area cup_area has no layout rectangle",
        "ptd collider of Canvas/Main/Bare has no collision areas",
        "ptd collider of Canvas/Main/Stray: trigger 0 (stray / nowhere) names an area that no other collider",
    };
    EXPECT_EQ(warnings.size(), expected.size()) << r.output;
    for (const std::string& text : expected) {
        int count = 0;
        for (const std::string& w : warnings) count += w.find(text) != std::string::npos;
        EXPECT_EQ(count, 1) << text << "\n" << r.output;
    }

    // Nothing stuck, both landed on the floor and were saved there.
    Json dump = Dump("faults.json");
    for (const char* path : {"Canvas/Main/Bare", "Canvas/Main/Stray"}) {
        DumpedObject o = FindDumped(dump, path);
        ASSERT_TRUE(o.found) << path;
        EXPECT_LE(Num(o.entry["pos"][1]) - 50.0f, -780.0f) << path;
    }
    EXPECT_EQ(SavedPairs("cafe_faults", "Stray").count("collider_area"), 0u);
    EXPECT_EQ(SavedPairs("cafe_faults", "Stray")["parent"], "");
}

}  // namespace
