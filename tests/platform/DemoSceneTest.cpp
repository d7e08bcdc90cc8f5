// The engine demo of the content folder, run headless: everything in it moves, and the
// tappable button plays its sound through the simulated audio output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/AudioOutput.h"
#include "platform/GameContext.h"
#include "platform/GameSession.h"
#include "platform/Json.h"
#include "platform/PlatformTypes.h"
#include "pretend/FrameworkTypes.h"
#include "support/FileText.h"

namespace Velmora::Platform {
namespace {

// Gives the test its own scratch folder and a context that knows the platform and framework types,
// registered before a session loads the scene.
class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_context.Types());
        Velmora::RegisterFrameworkTypes(m_context.Types());
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_dir = std::filesystem::temp_directory_path() / ("velmora-demo-" + std::to_string(::getpid()));
        // A run that died before TearDown may have left files under the same id, and an old dump
        // must not pass for a new one.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The dump after a run of `frames` frames with two taps on the button.
    Json Run(int frames) {
        {
            // The inner block closes the stream, so the script is fully written before the session
            // opens it. Both taps, at frames 10 and 40, need a run longer than 40 frames.
            std::ofstream script(m_dir / "input.json");
            script << R"({"events": [ {"frame": 10, "type": "tap", "target": "Canvas/Main/TapButton"},
                                      {"frame": 40, "type": "tap", "target": "Canvas/Main/TapButton"} ]})";
        }
        GameSessionOptions o;
        o.contentDir = VELMORA_CONTENT_DIR;
        o.scene = "demo";
        o.frames = frames;
        o.dataDir = m_dir / "data";
        o.inputFile = (m_dir / "input.json").string();
        o.dumpFile = (m_dir / "dump.json").string();
        // A fatal assertion cannot be used in a function that returns a value, so a failed run is
        // recorded and the dump is read regardless.
        EXPECT_EQ(GameSession::Run(m_context, o), 0);
        return Velmora::Testing::ReadJson(m_dir / "dump.json");
    }

    // The result points into the dump, so the dump must outlive it; a path that is not there gives
    // nullptr.
    static const Json* Find(const Json& dump, const std::string& path) {
        for (const Json& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }

    std::filesystem::path m_dir;
    Platform::GameContext m_context;
};

TEST_F(DemoSceneTest, TheDemoAnimatesAndItsButtonPlaysASoundOnEachTap) {
    // Drops whatever was logged earlier, so the count below holds this run's sounds alone.
    m_context.Audio().ClearEvents();
    Json dump = Run(60);
    int plays = 0;
    for (const AudioOutput::Event& e : m_context.Audio().Events())
        if (e.kind == AudioOutput::Event::Kind::Play && e.clip == "tap") ++plays;
    EXPECT_EQ(plays, 2) << "one sound per press";

    const Json* strip = Find(dump, "Canvas/Main/StripWindow/Strip");
    const Json* panel = Find(dump, "Canvas/Main/FadingPanel");
    const Json* badge = Find(dump, "Canvas/Main/BadgeLeft");
    const Json* pulse = Find(dump, "Canvas/Main/BadgeRight");
    // Stops here if an object is missing, since the lines below dereference all four pointers.
    ASSERT_TRUE(strip && panel && badge && pulse);
    // One second in: each loop is under way and none has gone past its end.
    const float x = (*strip)["pos"][0].get<float>();
    EXPECT_LT(x, -20.0f) << "the strip slides left under its mask";
    EXPECT_GT(x, -400.0f);
    const float alpha = (*panel)["alpha"].get<float>();
    EXPECT_LT(alpha, 0.9f) << "the panel's group fades";
    EXPECT_GT(alpha, 0.25f);
    EXPECT_NE((*badge)["rotation"].get<float>(), 0.0f) << "the left badge rocks";
    EXPECT_GT((*pulse)["scale"][0].get<float>(), 1.0f) << "the right badge pulses";
    // Only the scale of this badge moves: its tilt must still be exactly 15 at the dump.
    EXPECT_EQ((*pulse)["rotation"].get<float>(), 15.0f);
}

}  // namespace
}  // namespace Velmora::Platform
