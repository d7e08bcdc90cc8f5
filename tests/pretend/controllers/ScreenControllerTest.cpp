// The screen controller adapts the play area to screens no taller than 1.5 times their width.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "platform/RectMask.h"
#include "pretend/controllers/PtdScreenController.h"

namespace Velmora::Pretend {
namespace {

// Sets up a scene per screen size, runs the screen controller's InitSceneController and checks the
// scaler's match mode, the main group's local scale and the mask's enabled flag. Sizes and
// references have to be in place before init, since the adapting is done there and must not be
// repeated by start or update. The second test leaves references unset and gives the controller
// another mode to apply.
TEST(ScreenControllerTest, OnlyShortScreensSwitchTheModeAndWidenTheMainGroup) {
    struct Case {
        Platform::Vector2 screen;
        bool adapts;
    } cases[] = {
        {{1080, 1920}, false},                        // 1.78
        {{1536, 2048}, true},                         // 1.33
        {{1000, 1500}, true},                         // exactly 1.5
        {{1000, 1501}, false}, {{1920, 1080}, true},  // landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        Testing::PlayScene scene;
        scene.world.SetScreenSize(c.screen);
        auto* scaler = scene.canvas->GetBehaviour<Platform::CanvasScaler>();
        // Starts from a mode other than Expand, so a switched scaler can be told from an untouched
        // one.
        scaler->matchMode = Platform::ScreenMatchMode::MatchWidthOrHeight;
        scaler->match = 1;
        scaler->Refresh();
        const float before = scaler->ScaleFactor();
        auto* mask = scene.main->AddBehaviour<Platform::RectMask>();
        // Turned off first, so finding it on later shows that init enables it, for screens that do
        // not adapt too.
        mask->SetEnabled(false);
        Platform::SceneObject* group = scene.world.CreateObject("GameMain", scene.main);
        auto* screen = scene.world.CreateObject("Screen")->AddBehaviour<PtdScreenController>();
        screen->m_mainUiScaler.Reset(scaler);
        screen->m_mainMask.Reset(mask);
        screen->m_gameMainGroup = Platform::LayoutRectRef(group);

        screen->InitSceneController(scene.starter);
        EXPECT_TRUE(mask->Enabled());
        // Expand takes the smaller of the two ratios: 1536 by 2048 gives min(1.42, 1.07) = 1.07.
        EXPECT_EQ(scaler->matchMode, c.adapts ? Platform::ScreenMatchMode::Expand
                                              : Platform::ScreenMatchMode::MatchWidthOrHeight);
        EXPECT_EQ(group->Rect().LocalScale(),
                  c.adapts ? (Platform::Vector3{1.11f, 1, 1}) : (Platform::Vector3{1, 1, 1}));
        // The canvas is laid out again under the new mode.
        EXPECT_FLOAT_EQ(scaler->ScaleFactor(),
                        c.adapts ? std::min(c.screen.x / 1080, c.screen.y / 1920) : before);
        // Widening a second time here would give 1.11 * 1.11 = 1.23.
        screen->StartSceneController(scene.starter);
        screen->UpdateSceneController(0.016f);
        EXPECT_EQ(group->Rect().LocalScale().x, c.adapts ? 1.11f : 1.0f) << "once, at start";
    }
}

TEST(ScreenControllerTest, TheMainGroupAndTheOtherSettingsMayBeMissing) {
    Testing::PlayScene scene;
    scene.world.SetScreenSize({1536, 2048});
    // Mask and main group stay unset, yet init must still get as far as the mode switch.
    auto* screen = scene.world.CreateObject("Screen")->AddBehaviour<PtdScreenController>();
    auto* scaler = scene.canvas->GetBehaviour<Platform::CanvasScaler>();
    screen->m_mainUiScaler.Reset(scaler);
    // The mode applied comes from this field: the ratio is 2048 / 1536 = 1.33, so the screen
    // adapts, but to Shrink.
    screen->m_screenModeIphoneX = Platform::ScreenMatchMode::Shrink;
    screen->InitSceneController(scene.starter);
    EXPECT_EQ(scaler->matchMode, Platform::ScreenMatchMode::Shrink);
    PtdScreenController bare;
    bare.InitSceneController(scene.starter);  // nothing set, nothing done
}

}  // namespace
}  // namespace Velmora::Pretend
