// The views-and-gestures demo of the content folder, played headless by its input script:
// a swipe that glides on, two screens switched by their navigator buttons, a dragged badge,
// sounds on taps and a music loop.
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

namespace Velmora {
namespace {

using Platform::Json;

class UiDemoEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_context.Types());
        Velmora::RegisterFrameworkTypes(m_context.Types());
        m_dir = std::filesystem::temp_directory_path() / ("velmora-uidemo-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The dump after `frames` frames of the demo's own script; the audio events stay readable.
    Json Run(int frames) {
        m_context.Audio().ClearEvents();
        Platform::GameSessionOptions o;
        o.contentDir = VELMORA_CONTENT_DIR;
        o.scene = "ui_demo";
        o.frames = frames;
        o.dataDir = m_dir / "data";
        o.inputFile = std::string(VELMORA_CONTENT_DIR) + "/scripts/ui_demo_input.json";
        o.dumpFile = (m_dir / "dump.json").string();
        EXPECT_EQ(Platform::GameSession::Run(m_context, o), 0);
        return Testing::ReadJson(o.dumpFile);
    }
    static Json Find(const Json& dump, const std::string& path) {
        for (const Json& o : dump["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no object " << path;
        return Json::object();
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const Platform::AudioOutput::Event& e : m_context.Audio().Events())
            n += e.kind == Platform::AudioOutput::Event::Kind::Play && e.clip == clip ? 1 : 0;
        return n;
    }

    std::filesystem::path m_dir;
    Platform::GameContext m_context;
};

TEST_F(UiDemoEndToEndTest, SwipeGlidesOnScreensSwitchTheBadgeDragsAndSoundsPlay) {
    // The swipe ends on frame 48; the strip keeps gliding left afterwards.
    const float released = Find(Run(49), "Canvas/ScreenA/Strip")["pos"][0].get<float>();
    EXPECT_LT(released, 660.0f) << "starts at its left limit and follows the finger";
    Json later = Run(90);
    const float glided = Find(later, "Canvas/ScreenA/Strip")["pos"][0].get<float>();
    EXPECT_LT(glided, released - 10.0f) << "momentum after the release";
    EXPECT_GE(glided, -660.0f) << "within the limits";
    EXPECT_EQ(Plays("bg_kids_menu"), 1) << "the scene's music loop";

    // Next was tapped on frame 120: screen A has faded out and screen B in.
    Json onB = Run(199);
    EXPECT_FALSE(Find(onB, "Canvas/ScreenA")["activeInHierarchy"].get<bool>());
    EXPECT_TRUE(Find(onB, "Canvas/ScreenB")["activeInHierarchy"].get<bool>());
    EXPECT_EQ(Find(onB, "Canvas/ScreenB")["alpha"].get<float>(), 1.0f);
    EXPECT_EQ(Plays("whoosh"), 1);

    // The badge was dragged down-left, trailing the finger by the gesture threshold; Back
    // brought screen A again.
    Json end = Run(360);
    const Json badge = Find(end, "Canvas/ScreenB/Badge");
    EXPECT_LT(badge["pos"][0].get<float>(), -100.0f);
    EXPECT_LT(badge["pos"][1].get<float>(), 0.0f);
    EXPECT_EQ(Plays("pickup"), 1) << "the badge answers its press";
    EXPECT_EQ(Plays("whoosh"), 2);
    EXPECT_TRUE(Find(end, "Canvas/ScreenA")["activeInHierarchy"].get<bool>());
    EXPECT_FALSE(Find(end, "Canvas/ScreenB")["activeInHierarchy"].get<bool>());
}

}  // namespace
}  // namespace Velmora
