// Scene changes in play fade on screen from the old scene to the new one, while the new scene
// is loaded, heard and played exactly when it would be without the fade.
#include "platform/SdlSceneFade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/GameContext.h"
#include "platform/PlatformTypes.h"
#include "platform/PointerEventRelay.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// 0.35 s of fade is 7 frames of 0.05 s.
constexpr float kDt = 0.05f;
constexpr int kFadeFrames = 7;

const Color kSky{0xBD / 255.0f, 0xE8 / 255.0f, 0xFF / 255.0f, 1};
const Color kGrass{0x7E / 255.0f, 0xD9 / 255.0f, 0x57 / 255.0f, 1};
const Color kCream{0xFF / 255.0f, 0xF4 / 255.0f, 0xDC / 255.0f, 1};

// Where c lies on the way from `from` to `to`, per colour channel that differs between the two
// (0 at from, 1 at to); -1 when a channel is off that line or the channels disagree.
float Between(const Color& from, const Color& to, const Color& c) {
    const float f[3] = {from.r, from.g, from.b}, t[3] = {to.r, to.g, to.b}, x[3] = {c.r, c.g, c.b};
    float sum = 0;
    int n = 0;
    std::vector<float> parts;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(t[i] - f[i]) < 0.2f) continue;
        parts.push_back((x[i] - f[i]) / (t[i] - f[i]));
        sum += parts.back();
        ++n;
    }
    if (n == 0) return -1;
    const float mean = sum / static_cast<float>(n);
    for (float p : parts)
        if (p < -0.01f || p > 1.01f || std::fabs(p - mean) > 0.04f) return -1;
    return mean;
}

class SceneFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        ASSERT_TRUE(renderer.IsValid());
        ASSERT_TRUE(world.Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/scene_fade"));
        world.SetScreenSize({100, 160});
        world.SetRenderCallback([this] {
            if (renderer.RenderIfChanged(world)) drawn.push_back(world.FrameCount());
        });
        world.Scenes().AddSceneLoadedListener(
            [this](int index) { loads.emplace_back(world.FrameCount(), index); });
        ASSERT_TRUE(world.Scenes().LoadSceneNow("sky"));
        world.Step(kDt);
        loads.clear();
        drawn.clear();
    }

    // A corner of the backdrop, clear of the grass scene's button.
    Color Corner() const { return renderer.PixelAt(5, 5); }

    World world;
    SdlRenderer renderer{100, 160};
    std::vector<std::pair<long long, int>> loads;  // frame, build index
    std::vector<long long> drawn;
};

TEST_F(SceneFadeTest, TheOldSceneFadesOutOverTheNewOneWhichIsLiveFromTheSameFrameAsWithoutAFade) {
    EXPECT_EQ(Corner(), kSky);
    // Asked during play: loaded at the end of the frame that asked, as always.
    ASSERT_TRUE(world.Scenes().LoadScene("grass"));
    world.Step(kDt);
    const long long changed = world.FrameCount();
    EXPECT_EQ(loads, (std::vector<std::pair<long long, int>>{{changed, 1}}));
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "grass");
    EXPECT_NE(world.FindByPath("Canvas/Button"), nullptr);
    EXPECT_EQ(Corner(), kSky) << "the frame that asked shows the old scene";

    // Then every frame of the fade is drawn, each a little more of the new scene.
    float last = 0;
    for (int i = 1; i < kFadeFrames; ++i) {
        world.Step(kDt);
        const float way = Between(kSky, kGrass, Corner());
        EXPECT_GT(way, last) << "frame " << i << " of the fade";
        EXPECT_LT(way, 1.0f) << "frame " << i << " of the fade";
        last = way;
        if (i == 1) {
            EXPECT_LT(way, 0.2f) << "the fade starts from the old picture";
        }
        if (i == kFadeFrames / 2) {
            EXPECT_NEAR(way, 0.5f, 0.2f) << "halfway, both scenes show";
        }
    }
    world.Step(kDt);
    EXPECT_EQ(Corner(), kGrass) << "after 0.35 s only the new scene";
    EXPECT_EQ(renderer.PixelAt(50, 80), (Color{0xFF / 255.0f, 0x4F / 255.0f, 0x6D / 255.0f, 1}));

    // Every fade frame was drawn, and once it is over the unchanged screen is not drawn again.
    std::vector<long long> expected;
    for (long long f = changed; f <= changed + kFadeFrames; ++f) expected.push_back(f);
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(Corner(), kGrass);
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(SceneFadeTest, ATapDuringTheFadeReachesTheNewScene) {
    ASSERT_TRUE(world.Scenes().LoadScene("grass"));
    world.Step(kDt);
    SceneObject* button = world.FindByPath("Canvas/Button");
    ASSERT_NE(button, nullptr);
    std::vector<long long> clicks;
    button->GetBehaviour<PointerEventRelay>()->AddListener(
        PointerEventType::Click, 1, [&](const PointerEventData&) { clicks.push_back(world.FrameCount()); });
    const long long changed = world.FrameCount();
    world.Pointers().Down(0, {50, 80});
    world.Step(kDt);
    world.Pointers().Up(0, {50, 80});
    world.Step(kDt);
    EXPECT_EQ(clicks, std::vector<long long>{changed + 2});
    const float way = Between(kSky, kGrass, Corner());
    EXPECT_GT(way, 0.0f);
    EXPECT_LT(way, 1.0f) << "the fade was still running";
}

TEST_F(SceneFadeTest, WithoutAPictureOfTheOldSceneTheNewOneFadesInFromCreamAndLoadsAtOnceDoNotFade) {
    // Loaded with no drawing while it was due: nothing of the old scene was kept.
    ASSERT_TRUE(world.Scenes().LoadScene("grass"));
    world.Scenes().ProcessPendingLoad();
    world.Step(kDt);
    const float way = Between(kCream, kGrass, Corner());
    EXPECT_GT(way, 0.0f);
    EXPECT_LT(way, 0.2f);
    for (int i = 0; i < kFadeFrames; ++i) world.Step(kDt);
    EXPECT_EQ(Corner(), kGrass);

    // A load at once (start-up, tools) shows the new scene in its first frame.
    ASSERT_TRUE(world.Scenes().LoadSceneNow("sky"));
    world.Step(kDt);
    EXPECT_EQ(Corner(), kSky);
}

}  // namespace
}  // namespace Velmora::Platform
