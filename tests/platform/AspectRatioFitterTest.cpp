/*
 * Checks a behaviour that sizes its object's rectangle to a ratio of width to height. One small
 * scene puts it under a plain parent, another under a canvas that follows the screen. The tests
 * set a ratio and a mode, lay out through a direct Refit or by stepping the world, and read the
 * result from the rectangle's size or its corners on the screen. The later ones cover when a new
 * layout happens, the ratio taken from a sprite, and what is logged when the settings cannot be
 * used.
 */
#include "platform/AspectRatioFitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "platform/CanvasScaler.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

constexpr float kTolerance = 0.05f;

// A parent centred on a 1000 x 800 screen, and a child with a fitter under it.
class FitterScene {
public:
    // The parent sits in the middle of the screen, so a 400 x 200 one spans x 300..700 and y
    // 300..500. The tests' expected bounds are worked out from that.
    explicit FitterScene(Vector2 parentSize) {
        world.SetScreenSize({1000, 800});
        parent = world.CreateObject("Parent");
        parent->Rect().SetSizeDelta(parentSize);
        child = world.CreateObject("Picture", parent);
        fitter = child->AddBehaviour<AspectRatioFitter>();
    }
    Vector2 Size() const { return child->Rect().RectSize(); }
    // Bounds of the child on the screen: min x, min y, max x, max y.
    std::array<float, 4> Bounds() const {
        // Corners 0 and 2 lie opposite each other, so they are enough for the bounds. Taking the
        // smaller and the larger value makes it unimportant which one comes first.
        auto c = child->Rect().WorldCorners();
        return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                std::max(c[0].y, c[2].y)};
    }

    World world;
    // These belong to the world and live as long as the scene.
    SceneObject* parent;
    SceneObject* child;
    AspectRatioFitter* fitter;
};

struct FitCase {
    const char* name;
    AspectMode mode;
    float ratio;
    Vector2 parent;
    Vector2 own;       // the child's size before fitting (centre anchors)
    Vector2 expected;  // its size after
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class AspectRatioFitterModeTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(AspectRatioFitterModeTest, SizesTheRectangleToTheShape) {
    const FitCase& c = GetParam();
    FitterScene scene(c.parent);
    // Set before the fit, because two of the modes keep one side of this size and work out the
    // other from it.
    scene.child->Rect().SetSizeDelta(c.own);
    scene.fitter->SetAspectRatio(c.ratio);
    scene.fitter->SetMode(c.mode);
    // Lays out at once, so no frame has to be stepped.
    scene.fitter->Refit();

    const Vector2 size = scene.Size();
    EXPECT_NEAR(size.x, c.expected.x, kTolerance);
    EXPECT_NEAR(size.y, c.expected.y, kTolerance);
    // Only these two modes are tied to the parent's place. The expected centre is half of the 1000
    // x 800 screen.
    if (c.mode == AspectMode::FitInParent || c.mode == AspectMode::EnvelopeParent) {
        // Centred on the parent, which sits centred on the screen.
        const auto b = scene.Bounds();
        EXPECT_NEAR((b[0] + b[2]) / 2, 500, kTolerance);
        EXPECT_NEAR((b[1] + b[3]) / 2, 400, kTolerance);
    }
}

// The ratio is width over height. Fitting takes the largest size inside the parent: ratio 4 in 400
// x 200 gives 400 / 4 = 100 high, and 0.5625 in 1920 x 1080 gives 1080 * 0.5625 = 607.5 wide.
// Enveloping takes the smallest size that covers it: 1920 / 0.5625 = 3413.333 high. With one side
// in control, 300 wide gives 300 / 2 = 150 high, and 50 high gives 50 * 2 = 100 wide.
INSTANTIATE_TEST_SUITE_P(
    Modes, AspectRatioFitterModeTest,
    ::testing::Values(
        FitCase{"FitSquareInWideParent", AspectMode::FitInParent, 1, {400, 200}, {10, 10}, {200, 200}},
        FitCase{"FitSquareInTallParent", AspectMode::FitInParent, 1, {200, 400}, {10, 10}, {200, 200}},
        FitCase{"FitBandInWideParent", AspectMode::FitInParent, 4, {400, 200}, {10, 10}, {400, 100}},
        FitCase{"FitPortraitInLandscape",
                AspectMode::FitInParent,
                0.5625f,
                {1920, 1080},
                {10, 10},
                {607.5f, 1080}},
        FitCase{
            "CoverWithSquareOfWideParent", AspectMode::EnvelopeParent, 1, {400, 200}, {10, 10}, {400, 400}},
        FitCase{
            "CoverWithSquareOfTallParent", AspectMode::EnvelopeParent, 1, {200, 400}, {10, 10}, {400, 400}},
        FitCase{"CoverLandscapeWithPortrait",
                AspectMode::EnvelopeParent,
                0.5625f,
                {1920, 1080},
                {10, 10},
                {1920, 3413.333f}},
        FitCase{"CoverParentOfTheSameShape",
                AspectMode::EnvelopeParent,
                0.5625f,
                {900, 1600},
                {10, 10},
                {900, 1600}},
        FitCase{"WidthControlsHeight", AspectMode::WidthControlsHeight, 2, {400, 200}, {300, 50}, {300, 150}},
        FitCase{"HeightControlsWidth", AspectMode::HeightControlsWidth, 2, {400, 200}, {300, 50}, {100, 50}},
        FitCase{"NoneLeavesTheSize", AspectMode::None, 2, {400, 200}, {300, 50}, {300, 50}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// The covering square is 400 on each side, 200 more than the parent's height, and the pivot
// decides where the excess goes. In the middle it is split, 200..600. At the bottom that edge
// stays at 300 and the top moves to 700. At the top that edge stays at 500 and the bottom moves to
// 100. The width matches the parent, so x is 300..700 each time.
TEST(AspectRatioFitterTest, PivotChoosesWhatStaysInPlace) {
    struct Case {
        Vector2 pivot;
        float bottom, top;  // of the square covering a 400 x 200 parent that spans y 300..500
    } cases[] = {{{0.5f, 0.5f}, 200, 600}, {{0.5f, 0}, 300, 700}, {{0.5f, 1}, 100, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pivot.y);
        FitterScene scene({400, 200});
        scene.child->Rect().SetPivot(c.pivot);
        scene.fitter->SetMode(AspectMode::EnvelopeParent);
        scene.fitter->Refit();
        const auto b = scene.Bounds();
        EXPECT_NEAR(b[0], 300, kTolerance);
        EXPECT_NEAR(b[2], 700, kTolerance);
        EXPECT_NEAR(b[1], c.bottom, kTolerance);
        EXPECT_NEAR(b[3], c.top, kTolerance);
    }
}

// A background that covers the canvas, over a canvas that follows the screen.
class FitterCanvas {
public:
    // The 1080 x 1920 screen has exactly the ratio 0.5625, so at first the background and the
    // canvas have the same size. Only a change of the screen's shape makes them differ.
    FitterCanvas() {
        world.SetScreenSize({1080, 1920});
        canvas = world.CreateObject("Canvas");
        auto* scaler = canvas->AddBehaviour<CanvasScaler>();
        scaler->match = 1;  // the canvas is always 1920 units tall
        // Gives the canvas its size before the background is put under it.
        scaler->Refresh();
        background = world.CreateObject("Background", canvas);
        fitter = background->AddBehaviour<AspectRatioFitter>();
        fitter->SetMode(AspectMode::EnvelopeParent);
        fitter->SetAspectRatio(0.5625f);
        world.Step(0.02f);
    }
    // True when the background's rectangle holds the whole screen.
    bool CoversScreen() const {
        // Here corner 0 has to be the lower left and corner 2 the upper right. The 0.01 pixels
        // allow for rounding through the canvas scale.
        auto c = background->Rect().WorldCorners();
        Vector2 s = world.ScreenSize();
        return c[0].x <= 0.01f && c[0].y <= 0.01f && c[2].x >= s.x - 0.01f && c[2].y >= s.y - 0.01f;
    }
    // Width over height in canvas units, the same measure as the fitter's ratio.
    float Shape() const {
        Vector2 size = background->Rect().RectSize();
        return size.x / size.y;
    }

    World world;
    SceneObject* canvas;
    SceneObject* background;
    AspectRatioFitter* fitter;
};

// On the 1920 x 1080 screen the canvas scale is 1080 / 1920 = 0.5625, which makes the canvas
// 3413.33 units wide. The background then needs 3413.33 / 0.5625, about 6068 units of height. The
// last screen is the first one again, so the way back is tested as well.
TEST(AspectRatioFitterTest, FollowsTheScreenWhenItsShapeChanges) {
    FitterCanvas scene;
    EXPECT_TRUE(scene.CoversScreen());
    for (Vector2 screen :
         {Vector2{1920, 1080}, Vector2{768, 1024}, Vector2{2560, 1600}, Vector2{1080, 1920}}) {
        SCOPED_TRACE(screen.x);
        scene.world.SetScreenSize(screen);
        scene.world.Step(0.02f);
        EXPECT_TRUE(scene.CoversScreen());
        EXPECT_NEAR(scene.Shape(), 0.5625f, 1e-4f);
    }
}

// A layout puts the rectangle back at (0, 0), so a position of (12, 0) serves as the marker: while
// it stays, no layout has run.
TEST(AspectRatioFitterTest, LaysOutAgainOnlyWhenASizeOrItsSettingsChange) {
    FitterCanvas scene;
    // Something else may move the fitted rectangle (a shake) while no size changes.
    scene.background->Rect().SetAnchoredPosition({12, 0});
    scene.world.Step(0.02f);
    scene.world.Step(0.02f);
    EXPECT_EQ(scene.background->Rect().AnchoredPosition(), (Vector2{12, 0}));

    scene.fitter->SetAspectRatio(1.0f);
    scene.world.Step(0.02f);
    EXPECT_EQ(scene.background->Rect().AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_NEAR(scene.Shape(), 1.0f, 1e-4f);

    // Moved away again, so that the layout caused by the new screen size can be seen too.
    scene.background->Rect().SetAnchoredPosition({12, 0});
    scene.world.SetScreenSize({1920, 1080});
    scene.world.Step(0.02f);
    EXPECT_EQ(scene.background->Rect().AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_TRUE(scene.CoversScreen());
}

TEST(AspectRatioFitterTest, TakesTheShapeOfItsImagesSprite) {
    FitterScene scene({400, 200});
    // Gives the catalog sizes for two made-up names. The tall one has the ratio 100 / 400 = 0.25,
    // the wide one 400 / 100 = 4.
    scene.world.Context().Sprites().SetRuntimeSize("test/fitter_tall", {100, 400});
    scene.world.Context().Sprites().SetRuntimeSize("test/fitter_wide", {400, 100});
    auto* image = scene.child->AddBehaviour<Image>();
    image->SetSprite("test/fitter_tall");
    scene.fitter->SetUseSpriteAspect(true);
    scene.fitter->SetAspectRatio(3.0f);  // only when the sprite's shape is unknown
    scene.fitter->SetMode(AspectMode::FitInParent);
    // The sprite's 0.25 wins over the 3 set above: 200 high gives 200 * 0.25 = 50 wide. The 3
    // would have made it 400 wide.
    scene.world.Step(0.02f);
    EXPECT_NEAR(scene.Size().x, 50, kTolerance);
    EXPECT_NEAR(scene.Size().y, 200, kTolerance);

    // Only the image changes and the fitter is left alone, so it has to notice the new sprite by
    // itself in the next frame. Ratio 4 then gives 400 x 100.
    image->SetSprite("test/fitter_wide");
    scene.world.Step(0.02f);
    EXPECT_NEAR(scene.Size().x, 400, kTolerance);
    EXPECT_NEAR(scene.Size().y, 100, kTolerance);
}

// Each block has its own log and its own scene, so one block's message is not counted in another.
// Three frames are stepped each time, because a message repeated every frame would give 3 and not
// 1.
TEST(AspectRatioFitterTest, BadSettingsAreReportedOnceAndLeaveOrFallBack) {
    {
        LogCapture log;
        FitterScene scene({400, 200});
        scene.child->Rect().SetSizeDelta({30, 20});
        // No height can be worked out from a ratio of 0, so the size set above has to survive.
        scene.fitter->SetAspectRatio(0.0f);
        scene.fitter->SetMode(AspectMode::EnvelopeParent);
        for (int i = 0; i < 3; ++i) scene.world.Step(0.02f);
        EXPECT_EQ(log.CountContaining(
                      "AspectRatioFitter on Parent/Picture: the aspect ratio must be above 0, not 0"),
                  1);
        EXPECT_NEAR(scene.Size().x, 30, kTolerance) << "left as it was";
    }
    {
        LogCapture log;
        FitterScene scene({400, 200});
        scene.fitter->SetUseSpriteAspect(true);
        // The parent's own ratio, 400 / 200, so falling back to it fills the parent exactly.
        scene.fitter->SetAspectRatio(2.0f);
        scene.fitter->SetMode(AspectMode::FitInParent);
        for (int i = 0; i < 3; ++i) scene.world.Step(0.02f);
        EXPECT_EQ(log.CountContaining("AspectRatioFitter on Parent/Picture: no image on the object"), 1);
        EXPECT_NEAR(scene.Size().x, 400, kTolerance) << "the authored ratio instead";
        EXPECT_NEAR(scene.Size().y, 200, kTolerance);
    }
    {
        LogCapture log;
        FitterScene scene({400, 200});
        // The image is there but the catalog has no size for its sprite, which is a different
        // message from a missing image. The ratio 1 set below is used instead, giving 200 x 200.
        scene.child->AddBehaviour<Image>()->SetSprite("test/fitter_no_such_sprite");
        scene.fitter->SetUseSpriteAspect(true);
        scene.fitter->SetAspectRatio(1.0f);
        scene.fitter->SetMode(AspectMode::FitInParent);
        for (int i = 0; i < 3; ++i) scene.world.Step(0.02f);
        EXPECT_EQ(log.CountContaining("the sprite \"test/fitter_no_such_sprite\" has no known size"), 1);
        EXPECT_NEAR(scene.Size().x, 200, kTolerance);
    }
}

}  // namespace
}  // namespace Velmora::Platform
