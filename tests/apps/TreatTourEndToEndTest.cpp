// The headless play-through that scripts/run shows without a display, run by the real binary:
// from the menu through the treat picker into each of the three makers in turn, each treat made
// to the end, and back to the menu. It must stay in step with the scenes it plays: every maker
// reached and finished, nothing logged as a warning or an error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/FileText.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::Json;

const Json* SavedScene(const Json& saved, const std::string& id) {
    for (const Json& scene : saved["m_sceneData"])
        if (scene["m_sceneId"] == id) return &scene;
    return nullptr;
}

// The values an object's picture lists chose, in the order it saved them.
std::vector<std::string> ChosenValues(const Json& scene, const std::string& object) {
    std::vector<std::string> values;
    for (const Json& o : scene["m_saveables"])
        if (o["id"] == object)
            for (const Json& kv : o["kv"])
                if (kv["k"].get<std::string>().starts_with("array_value")) values.push_back(kv["v"]);
    return values;
}

TEST(TreatTourEndToEndTest, PlaysAllThreeTreatsThroughThePickerAndEndsOnTheMenu) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-tour-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Testing::GiveConsent(dir / "data");
    const Testing::CommandRun run = Testing::RunTreatworks(
        "--headless --seed 1 --log-level warning --input " + std::string(VELMORA_CONTENT_DIR) +
        "/scripts/three_treats_input.json --data-dir " + (dir / "data").string() + " --dump " +
        (dir / "dump.json").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(Testing::ReadJson(dir / "dump.json")["scene"], "menu");

    // Leaving a scene saves it: each maker was entered, and the cone was made of the three
    // flavours the scoop's part of the script picks.
    const Json saved = Testing::ReadJson(dir / "data/ptddata.txt");
    for (const char* scene : {"picker", "slushy", "popsicle", "scoop"})
        EXPECT_NE(SavedScene(saved, scene), nullptr) << scene << " was never left";
    if (const Json* scoop = SavedScene(saved, "scoop")) {
        EXPECT_EQ(ChosenValues(*scoop, "Treat"),
                  (std::vector<std::string>{"ev_scoop_from_TubCherry", "ev_scoop_from_TubLime",
                                            "ev_scoop_from_TubMango"}));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Velmora
