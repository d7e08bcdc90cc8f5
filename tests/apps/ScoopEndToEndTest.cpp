// The scoop scene played through by the real binary, headless, with its input script: three
// balls of three flavours on the cone, then the scoop goes and the toppings come out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/Json.h"
#include "support/CommandRun.h"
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

    fs::path m_dir;
};

TEST_F(ScoopEndToEndTest, ThreeFlavoursOnTheConeThenTheScoopGoesAndTheToppingsComeOut) {
    const Json empty = Run("--frames 5");
    for (const char* ball : {"Treat/Ball1", "Treat/Ball2", "Treat/Ball3"})
        EXPECT_FALSE(Shown(empty, ball)) << ball << ": the cone starts empty";
    EXPECT_FALSE(Shown(empty, "Toppings/Star"));
    fs::remove_all(m_dir / "data");

    const Json dump =
        Run("--input " + std::string(VELMORA_CONTENT_DIR) + "/scripts/scoop_input.json --frames 2000");
    EXPECT_EQ(Sprite(dump, "Treat/Ball1"), "art/scoop/ball_cherry");
    EXPECT_EQ(Sprite(dump, "Treat/Ball2"), "art/scoop/ball_lime");
    EXPECT_EQ(Sprite(dump, "Treat/Ball3"), "art/scoop/ball_mango");
    for (const char* ball : {"Treat/Ball1", "Treat/Ball2", "Treat/Ball3"})
        EXPECT_TRUE(Shown(dump, ball)) << ball;
    // Done: the scoop has gone and the toppings are out.
    EXPECT_FALSE(Shown(dump, "Scoop"));
    EXPECT_TRUE(Shown(dump, "Toppings/Sprinkles"));
}

}  // namespace
}  // namespace Velmora
