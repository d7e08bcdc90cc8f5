// The scoop scene played through by the real binary, headless, with its input script: three
// balls of three flavours on the cone, then the scoop goes, the confetti flies and the toppings
// come out to be stamped; coming back in the same run finds the treat finished, and the next
// start of the game opens the scene fresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "platform/Json.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/FileText.h"
#include "support/RunOutput.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::Json;

class ScoopEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("velmora-scoop-e2e-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        Velmora::Testing::GiveConsent(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    Json Run(const std::string& extra) {
        const fs::path dump = m_dir / "dump.json";
        const Testing::CommandRun run =
            Testing::RunTreatworks("--headless --scene scoop --seed 1 --log-level warning --data-dir " +
                                   (m_dir / "data").string() + " --dump " + dump.string() + " " + extra);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
        return Testing::ReadJson(dump);
    }
    static std::string Sprite(const Json& dump, const std::string& path) {
        const Testing::DumpedObject o = Testing::FindDumped(dump, "Canvas/Main/" + path);
        EXPECT_TRUE(o.found) << path;
        return o.found && o.entry["sprite"].is_string() ? o.entry["sprite"].get<std::string>() : "";
    }
    static bool Shown(const Json& dump, const std::string& path) {
        const Testing::DumpedObject o = Testing::FindDumped(dump, "Canvas/Main/" + path);
        return o.found && o.entry["activeInHierarchy"].get<bool>() && o.entry["scale"][0].get<float>() > 0.5f;
    }

    // Objects under Canvas/Main/<parent>/ that are shown, by sprite.
    static std::map<std::string, int> ShownBySprite(const Json& dump, const std::string& parent) {
        std::map<std::string, int> count;
        const std::string prefix = "Canvas/Main/" + parent + "/";
        for (const Json& o : dump["objects"])
            if (o["path"].get<std::string>().starts_with(prefix) && o["activeInHierarchy"].get<bool>() &&
                o["sprite"].is_string())
                ++count[o["sprite"].get<std::string>()];
        return count;
    }
    // Confetti pieces flying (the pool's pieces wait hidden).
    static int ConfettiPieces(const Json& dump) {
        int n = 0;
        for (const Json& o : dump["objects"])
            n += o["path"].get<std::string>().starts_with("Canvas/Main/Celebration/Confetti/") &&
                 o["activeInHierarchy"].get<bool>();
        return n;
    }
    // The shipped script without its quit, then back to the picker and the scoop again.
    fs::path ScriptWithReturn() const {
        Json script = Testing::ReadJson(fs::path(VELMORA_CONTENT_DIR) / "scripts/scoop_input.json");
        Json events = Json::array();
        long long last = 0;
        for (const Json& e : script["events"]) {
            if (e["type"] == "quit") continue;
            events.push_back(e);
            last = std::max(last, e["frame"].get<long long>());
        }
        events.push_back({{"frame", last + 60}, {"type", "tap"}, {"target", "Canvas/Main/BackButton"}});
        events.push_back({{"frame", last + 160}, {"type", "tap"}, {"target", "Canvas/Main/Scoop"}});
        events.push_back({{"frame", last + 300}, {"type", "quit"}});
        const fs::path file = m_dir / "return.json";
        std::ofstream(file) << Json{{"events", events}}.dump();
        return file;
    }
    void ExpectFinishedCone(const Json& dump) {
        EXPECT_EQ(Sprite(dump, "Treat/Ball1"), "art/scoop/ball_cherry");
        EXPECT_EQ(Sprite(dump, "Treat/Ball2"), "art/scoop/ball_lime");
        EXPECT_EQ(Sprite(dump, "Treat/Ball3"), "art/scoop/ball_mango");
        for (const char* ball : {"Treat/Ball1", "Treat/Ball2", "Treat/Ball3"}) EXPECT_TRUE(Shown(dump, ball)) << ball;
        // Done: the scoop has gone and the toppings are out.
        EXPECT_FALSE(Shown(dump, "Scoop"));
        EXPECT_TRUE(Shown(dump, "Toppings/Sprinkles"));
    }

    fs::path m_dir;
};

TEST_F(ScoopEndToEndTest, ThreeFlavoursOnTheConeThenTheScoopGoesAndTheToppingsComeOut) {
    const Json empty = Run("--frames 5");
    for (const char* ball : {"Treat/Ball1", "Treat/Ball2", "Treat/Ball3"})
        EXPECT_FALSE(Shown(empty, ball)) << ball << ": the cone starts empty";
    EXPECT_FALSE(Shown(empty, "Toppings/Star"));
    EXPECT_EQ(ConfettiPieces(empty), 0);
    fs::remove_all(m_dir / "data");
    Velmora::Testing::GiveConsent(m_dir / "data");

    const Json dump =
        Run("--input " + std::string(VELMORA_CONTENT_DIR) + "/scripts/scoop_input.json --frames 2000");
    ExpectFinishedCone(dump);
    EXPECT_GT(ConfettiPieces(dump), 0) << "the finished cone is celebrated, still flying at the end";
    // The script picks each topping and taps the cone with it: three sprinkles, a cherry and
    // two stars stay where they were stamped.
    const std::map<std::string, int> stamped = {{"art/scoop/toppings/topping_cherry", 1},
                                                {"art/scoop/toppings/topping_sprinkles", 3},
                                                {"art/scoop/toppings/topping_star", 2}};
    EXPECT_EQ(ShownBySprite(dump, "StampArea"), stamped);
}

TEST_F(ScoopEndToEndTest, ComingBackInTheSameRunFindsTheConeFinishedAndARestartOpensItFresh) {
    ExpectFinishedCone(Run("--input " + ScriptWithReturn().string()));

    const Json restarted = Run("--frames 5");
    for (const char* ball : {"Treat/Ball1", "Treat/Ball2", "Treat/Ball3"})
        EXPECT_FALSE(Shown(restarted, ball)) << ball << ": a new start has an empty cone";
    EXPECT_TRUE(Shown(restarted, "Scoop"));
    EXPECT_FALSE(Shown(restarted, "Toppings/Sprinkles"));
}

}  // namespace
}  // namespace Velmora
