// The drawing controller paints with the drawer being handled onto every canvas its draw
// area overlaps, and stops when the drawer is let go.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "pretend/PtdCanvas.h"
#include "pretend/PtdDrawer.h"
#include "pretend/controllers/PtdDrawingController.h"

namespace Velmora::Pretend {
namespace {

using Testing::PlayScene;

// A canvas that keeps its strokes (the real one places dots).
class StrokeCanvas : public PtdCanvas {
public:
    struct Stroke {
        Platform::Vector2 pos;
        Platform::Color color;
    };
    std::vector<Stroke> strokes;
    void Draw(Platform::Vector2 pos, Platform::Color color) override { strokes.push_back({pos, color}); }
};

class DrawingControllerTest : public ::testing::Test {
protected:
    DrawingControllerTest() {
        Platform::SceneObject* board = scene.Object("Board", {-200, 0}, {400, 400});
        left = board->AddBehaviour<StrokeCanvas>();
        left->m_canvasArea = Platform::LayoutRectRef(board);
        Platform::SceneObject* easel = scene.Object("Easel", {110, 0}, {200, 400});
        right = easel->AddBehaviour<StrokeCanvas>();
        right->m_canvasArea = Platform::LayoutRectRef(easel);
        pen = scene.Object("Pen", {0, 600}, {60, 200});
        tip = scene.Area(pen, "Tip", {0, -90}, {20, 20});
        drawer = pen->AddBehaviour<PtdDrawer>();
        drawer->m_drawArea = Platform::LayoutRectRef(tip);
        drawer->m_color = {1, 0, 0, 1};
    }
    // Puts the pen's tip at a canvas position (the screen is the canvas, unscaled).
    void TipAt(Platform::Vector2 p) { pen->Rect().SetAnchoredPosition(p + Platform::Vector2{0, 90}); }

    PlayScene scene;
    StrokeCanvas* left = nullptr;
    StrokeCanvas* right = nullptr;
    Platform::SceneObject* pen = nullptr;
    Platform::SceneObject* tip = nullptr;
    PtdDrawer* drawer = nullptr;
};

TEST_F(DrawingControllerTest, PaintsOnEveryOverlappedCanvasWhileTheDrawerIsHandled) {
    scene.Start();
    auto* drawing = scene.Controller<PtdDrawingController>();
    EXPECT_EQ(drawing->Canvases().size(), 2u);
    TipAt({-100, 0});
    scene.Frame();
    EXPECT_TRUE(left->strokes.empty()) << "not handled yet";

    scene.Grab(pen);
    EXPECT_EQ(drawing->Drawer(), drawer);
    scene.Frame();
    ASSERT_EQ(left->strokes.size(), 1u);
    EXPECT_TRUE(right->strokes.empty());
    EXPECT_EQ(left->strokes[0].pos, tip->Rect().WorldPosition());
    EXPECT_EQ(left->strokes[0].color, (Platform::Color{1, 0, 0, 1}));

    // Where the two meet: the tip's box (0..20) touches both.
    TipAt({10, 0});
    scene.Frame();
    EXPECT_EQ(left->strokes.size(), 2u);
    EXPECT_EQ(right->strokes.size(), 1u);
    // Clear of both.
    TipAt({0, 700});
    scene.Frame();
    EXPECT_EQ(left->strokes.size(), 2u);
    EXPECT_EQ(right->strokes.size(), 1u);

    scene.Release(pen);
    EXPECT_EQ(drawing->Drawer(), nullptr);
    TipAt({-100, 0});
    scene.Frames(3);
    EXPECT_EQ(left->strokes.size(), 2u);
}

TEST_F(DrawingControllerTest, HandlingAnObjectWithoutADrawerPaintsNothing) {
    Platform::SceneObject* cup = scene.Object("Cup", {-200, 0}, {100, 100});
    scene.Start();
    scene.Grab(pen);
    scene.Grab(cup);  // the newest handled object decides
    EXPECT_EQ(scene.Controller<PtdDrawingController>()->Drawer(), nullptr);
    TipAt({-100, 0});
    scene.Frames(3);
    EXPECT_TRUE(left->strokes.empty());
}

TEST_F(DrawingControllerTest, ACanvasOrDrawerWithoutAnAreaIsPassedOver) {
    left->m_canvasArea = Platform::LayoutRectRef();
    scene.Start();
    scene.Grab(pen);
    TipAt({10, 0});
    scene.Frame();
    EXPECT_TRUE(left->strokes.empty());
    EXPECT_EQ(right->strokes.size(), 1u);
    drawer->m_drawArea = Platform::LayoutRectRef();
    scene.Frame();
    EXPECT_EQ(right->strokes.size(), 1u);
}

// The boxes are compared on the screen: a canvas drawn at half or double size takes strokes
// where it is seen, not where its size read as pixels would put its edge.
struct ScreenCase {
    const char* name;
    Platform::Vector2 screen;
    float tipX;  // canvas units; the board spans -400 to 0
    bool paints;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawingOnScaledScreensTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(DrawingOnScaledScreensTest, TheTipPaintsOnlyOverTheBoardAsItIsSeen) {
    const ScreenCase& c = GetParam();
    PlayScene scene;
    scene.world.SetScreenSize(c.screen);
    scene.canvas->GetBehaviour<Platform::CanvasScaler>()->Refresh();
    Platform::SceneObject* board = scene.Object("Board", {-200, 0}, {400, 400});
    auto* canvas = board->AddBehaviour<StrokeCanvas>();
    canvas->m_canvasArea = Platform::LayoutRectRef(board);
    Platform::SceneObject* pen = scene.Object("Pen", {c.tipX, 90}, {60, 200});
    Platform::SceneObject* tip = scene.Area(pen, "Tip", {0, -90}, {20, 20});
    auto* drawer = pen->AddBehaviour<PtdDrawer>();
    drawer->m_drawArea = Platform::LayoutRectRef(tip);
    scene.Start();
    scene.Grab(pen);
    scene.Frame();
    EXPECT_EQ(canvas->strokes.size(), c.paints ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, DrawingOnScaledScreensTest,
                         ::testing::Values(ScreenCase{"HalfSizeJustInside", {540, 960}, -15, true},
                                           ScreenCase{"HalfSizeBesideTheEdge", {540, 960}, 100, false},
                                           ScreenCase{"HalfSizeFarBeside", {540, 960}, 180, false},
                                           ScreenCase{"DoubleSizeNearTheCentre", {2160, 3840}, -180, true},
                                           ScreenCase{"DoubleSizeNearTheEdge", {2160, 3840}, -20, true},
                                           ScreenCase{"DoubleSizeBesideTheEdge", {2160, 3840}, 25, false}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Velmora::Pretend
