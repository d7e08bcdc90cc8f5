// The drawing canvas: its dots made at scene start, one dot per frame along a dragged pen's
// path (through the real pointer input, in a fixture scene), refusal of a painted point,
// capacity and recycling, and bad settings.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/AppEnvironment.h"
#include "platform/ContentChecker.h"
#include "platform/ContentLimits.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PaintLayer.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdCanvas.h"
#include "pretend/PtdDrawer.h"
#include "pretend/PtdGameController.h"
#include "pretend/controllers/PlayScene.h"

namespace Velmora::Pretend {
namespace {

namespace fs = std::filesystem;
using Platform::Color;
using Platform::Image;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using Platform::Vector2;
using Strings = std::vector<std::string>;

const fs::path kFixture = fs::path(VELMORA_FIXTURES_DIR) / "drawing";
// Channels are given as bytes over 255, so 0x4F (79) becomes about 0.31 and 0x7B (123) about 0.48.
// The drag test compares this with the colour of the painted dots.
const Color kBlue{0x4F / 255.0f, 0x7B / 255.0f, 1.0f, 1.0f};

// Both axes are checked with EXPECT, so a miss in x still reports y and the calling test goes on.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// Counts by each dot's own active flag. An empty entry counts as not shown, because the null test
// comes before the dereference.
int ShownDots(const PtdCanvas& canvas) {
    int shown = 0;
    for (const auto& dot : canvas.Renderers()) shown += dot && dot->Object().ActiveSelf() ? 1 : 0;
    return shown;
}

// The fixture scene in a world of its own on a 540 x 960 screen, so the canvas of 1080 x 1920
// units is drawn at half size: a white board whose page takes 3 dots (recycled), and a pen.
class CanvasSceneTest : public ::testing::Test {
protected:
    // The types are registered before any scene is loaded, since loading has to turn the content's
    // type names into behaviours. A fatal failure in here makes gtest skip the test body.
    void SetUp() override {
        Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        // The process id and the test name together keep test processes running side by side out
        // of each other's data folder.
        m_dir = fs::temp_directory_path() / ("velmora-canvas-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that never reached TearDown may have left under the same name.
        fs::remove_all(m_dir);
        world.Context().Environment().SetDataFolder(m_dir);
        world.SetScreenSize({540, 960});
        ASSERT_TRUE(world.Scenes().SetContentFolder(kFixture));
    }
    void TearDown() override {
        // With an error code, a failed delete is reported through ec and does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // Loads a scene that must be free of load problems. The zero-length step then gives it a first
    // frame without any time passing, so the dots exist when a test looks at them.
    void Load(const std::string& scene = "canvas") {
        ASSERT_TRUE(world.Scenes().LoadSceneNow(scene));
        EXPECT_EQ(world.Scenes().TakeProblems(), Strings{});
        world.Step(0.0f);
        // The lookup is tested first so that a scene without a Board gives a null canvas, which
        // the next line reports, instead of a crash.
        canvas = Find("Board") ? Find("Board")->GetBehaviour<PtdCanvas>() : nullptr;
        ASSERT_NE(canvas, nullptr);
    }
    // Paths are relative to Canvas/Main, and the result is null when nothing stands at the path;
    // one test relies on that to show that the reference has moved.
    SceneObject* Find(const std::string& path) const { return world.FindByPath("Canvas/Main/" + path); }
    Vector2 TipWorld() const { return Find("Pen/Tip")->Rect().WorldPosition(); }
    // The pen's centre on the screen, where a finger takes it.
    Vector2 PenScreen() const { return Find("Pen")->Rect().WorldPosition(); }
    // The dot that stands where the tip is, or -1.
    int DotAtTip() const {
        // Compares world positions, because the tip and the dots have different parents. Hidden
        // dots are skipped, as one may stand at the same point without being painted.
        const Vector2 tip = TipWorld();
        for (std::size_t i = 0; i < canvas->Renderers().size(); ++i) {
            const Image* dot = canvas->Renderers()[i].Get();
            if (!dot || !dot->Object().ActiveSelf()) continue;
            const Vector2 p = dot->Object().Rect().WorldPosition();
            if (std::abs(p.x - tip.x) < 0.01f && std::abs(p.y - tip.y) < 0.01f) return static_cast<int>(i);
        }
        return -1;
    }

    mutable Platform::World world;
    // Null until Load or the test itself sets it. It points at a behaviour of the loaded scene, so
    // it must be looked up again after another load.
    PtdCanvas* canvas = nullptr;
    fs::path m_dir;
};

TEST_F(CanvasSceneTest, TheDotsAreTheReferenceAndHiddenNamedCopiesUnderTheCanvasArea) {
    // Created before the load, so that errors logged while the scene loads and starts are counted
    // too.
    LogCapture log;
    Load();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const auto& dots = canvas->Renderers();
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(Find("Board/Dot"), nullptr) << "the reference moved under the page";
    SceneObject* page = Find("Board/Page");
    ASSERT_EQ(page->ChildCount(), 3u);
    // Compares addresses, not contents: a copy of the reference in first place would fail here
    // even if it looked the same.
    EXPECT_EQ(&dots[0]->Object(), page->Child(0)) << "dot 0 is the reference itself";
    EXPECT_EQ(dots[0]->Sprite(), "art/dot");
    const Vector2 board = Find("Board")->Rect().WorldPosition();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const SceneObject& dot = dots[i]->Object();
        EXPECT_EQ(dot.Name(), "Dot") << i;
        EXPECT_EQ(dot.Parent(), page) << i;
        EXPECT_FALSE(dot.ActiveSelf()) << i;
        EXPECT_EQ(dots[i]->Sprite(), "art/dot") << i;
        // Put at (0, 0) of the reference's parent, then moved keeping that place.
        ExpectNear(dot.Rect().WorldPosition(), board, "dot " + std::to_string(i));
    }
    EXPECT_EQ(canvas->CurIdx(), 0);
    // Refusal takes hidden dots into account. All three still stand at the board's position, so
    // that point is refused although nothing is painted, while a point 5 units away is free.
    EXPECT_FALSE(canvas->CanDraw(board)) << "a hidden dot stands there";
    EXPECT_TRUE(canvas->CanDraw(board + Vector2{5, 0}));
}

TEST_F(CanvasSceneTest, ADragPaintsOneDotPerFrameAtThePenTipInThePenColourAndALetGoStops) {
    Load();
    const Vector2 start = PenScreen();
    // The press gets a frame of its own, so the pen is already held when the first move arrives.
    world.Pointers().Down(0, start);
    world.Step(1.0f / 60);
    // A drag up onto the page, then across it: the tip starts over the page after the lift.
    Vector2 finger = start;
    // The lift is 260 screen pixels, which is 520 canvas units at half size. The loop covers it in
    // four moves of 65 pixels.
    const Vector2 onPage = start + Vector2{0, 260};
    for (int i = 1; i <= 4; ++i) {
        finger = start + (onPage - start) * (static_cast<float>(i) / 4.0f);
        world.Pointers().Move(0, finger);
        world.Step(1.0f / 60);
    }
    // The index goes back to the start at the beginning of a stroke, not at the end of one: a
    // recycled canvas of one dot stays at 1 after three strokes. A value above 0 therefore means
    // that at least one stroke was made.
    const int before = canvas->CurIdx();
    ASSERT_GT(before, 0) << "the tip reached the page";
    // Which dot comes first here depends on how many the lift used up, so the check below compares
    // neighbours instead of fixed numbers. A run of 1, 2, 0, 1, 2 passes.
    std::vector<int> used;
    for (int i = 1; i <= 5; ++i) {
        // Each move is far larger than the 0.01 tolerance of DotAtTip, so a dot left by an earlier
        // frame cannot be taken for the new one.
        finger += Vector2{12, 3};
        world.Pointers().Move(0, finger);
        world.Step(1.0f / 60);
        used.push_back(DotAtTip());
        const int dot = used.back();
        // Has to be fatal: a -1 cast to an unsigned index below would read far outside the list.
        ASSERT_GE(dot, 0) << "frame " << i;
        const Image& image = *canvas->Renderers()[static_cast<std::size_t>(dot)];
        EXPECT_EQ(image.GetColor(), kBlue);
        ExpectNear(image.Object().Rect().RectSize(), {30, 30}, "the dot's size");
    }
    // Three dots, recycled: each frame takes the next, round and round.
    for (std::size_t i = 1; i < used.size(); ++i) EXPECT_EQ(used[i], (used[i - 1] + 1) % 3) << i;
    EXPECT_EQ(ShownDots(*canvas), 3);

    world.Pointers().Up(0, finger);
    world.Step(1.0f / 60);
    // Read after the frame that handles the release. The next 30 frames, half a second of flight,
    // must leave it as it is.
    const int after = canvas->CurIdx();
    // The tip passes over the page again while the pen flies home; no dot for that.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(canvas->CurIdx(), after);
}

TEST_F(CanvasSceneTest, APauseOverOnePointPaintsOneDotOnly) {
    Load();
    const Vector2 start = PenScreen();
    world.Pointers().Down(0, start);
    world.Step(1.0f / 60);
    const Vector2 onPage = start + Vector2{-40, 300};
    for (int i = 1; i <= 4; ++i) {
        world.Pointers().Move(0, start + (onPage - start) * (static_cast<float>(i) / 4.0f));
        world.Step(1.0f / 60);
    }
    const int first = canvas->CurIdx();
    ASSERT_GT(first, 0);
    const int shown = ShownDots(*canvas);
    // The pointer is sent to the same place 20 times, so the tip rests on a point that is already
    // painted and each frame's stroke has to be refused.
    for (int i = 0; i < 20; ++i) {
        world.Pointers().Move(0, onPage);
        world.Step(1.0f / 60);
    }
    EXPECT_EQ(canvas->CurIdx(), first);
    EXPECT_EQ(ShownDots(*canvas), shown);
    // Moving on paints again.
    world.Pointers().Move(0, onPage + Vector2{3, 0});
    world.Step(1.0f / 60);
    // Going up by exactly one needs a free dot. Had the lift already used all 3, recycling would
    // put the index at 1 after this stroke, so a longer drag above would break this line.
    EXPECT_EQ(canvas->CurIdx(), first + 1);
}

TEST_F(CanvasSceneTest, ACapacityPastTheLimitIsOneLoadProblemAndTheLimitIsMade) {
    // Does not use Load, which expects a scene without problems.
    ASSERT_TRUE(world.Scenes().LoadSceneNow("canvas_too_many"));
    // Taken before the first step, so the message has to come from loading the scene and not from
    // its start.
    const Strings problems = world.Scenes().TakeProblems();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("m_maxCapacity: 25000 dots is more than the 10000 one canvas may have; it has "
                               "10000"),
              std::string::npos)
        << problems[0];
    world.Step(0.0f);
    canvas = Find("Board")->GetBehaviour<PtdCanvas>();
    EXPECT_EQ(canvas->Renderers().size(), static_cast<std::size_t>(Platform::ContentLimits::kMaxCanvasDots));
}

// ---- capacity and recycling, on a canvas made in code ----

struct CapacityCase {
    // Also becomes the end of the generated test name, where gtest accepts only letters, digits
    // and underscores.
    const char* name;
    int capacity;
    bool recycle;
    // Number of Draw calls, counted from stroke 0; the two lists below use the same numbering.
    int strokes;
    std::vector<int> used;   // the dot each stroke moved
    std::vector<int> holds;  // which stroke each dot shows at the end, -1 hidden
    // One past the dot used last, so it ranges from 1 to the capacity once something is drawn.
    // With 3 dots, five kept strokes end at 3 and four recycled ones at 1.
    int curIdx;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct.
// Without it, failures print the raw bytes of the case.
void PrintTo(const CapacityCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasCapacityTest : public ::testing::TestWithParam<CapacityCase> {};

struct CodeCanvas {
    // Builds the board, its page and a reference dot beside the page, and fills in the settings.
    // It does not start the scene: each test calls scene.Start() itself, and the dots are made
    // then from the settings found here.
    explicit CodeCanvas(int capacity, bool recycle = false, bool withReference = true) {
        Platform::RegisterPlatformTypes(scene.world.Context().Types());  // to copy the reference
        board = scene.Object("Board", {0, 0}, {800, 800});
        page = scene.Area(board, "Page", {0, 0}, {800, 800});
        SceneObject* dot = scene.Area(board, "Dot", {50, 60}, {10, 10});
        reference = dot->AddBehaviour<Image>();
        canvas = board->AddBehaviour<PtdCanvas>();
        canvas->m_canvasArea = Platform::LayoutRectRef(page);
        // Without this the dot image still exists in the scene, but the canvas does not know of
        // it.
        if (withReference) canvas->m_reference.Reset(reference);
        canvas->m_maxCapacity = capacity;
        canvas->m_isRecycleable = recycle;
        // Differs from the reference's 10 x 10 on purpose of the size check: a dot of 24 x 24 can
        // only have got its size from this setting.
        canvas->m_size = {24, 24};
    }
    // Stroke k lands at a point of its own.
    static Vector2 Point(int k) {
        // Stroke 0 lands at (100, 300), stroke 1 at (107, 303) and stroke 6 at (142, 318). The
        // points are far enough apart that no stroke is refused as already painted and DotAt can
        // tell them apart.
        return {100.0f + 7.0f * static_cast<float>(k), 300.0f + 3.0f * static_cast<float>(k)};
    }
    // Expects every entry of the list to be set, unlike ShownDots. Returns -1 when no shown dot
    // stands at the point.
    int DotAt(Vector2 p) const {
        for (std::size_t i = 0; i < canvas->Renderers().size(); ++i) {
            const Image* dot = canvas->Renderers()[i].Get();
            const Vector2 q = dot->Object().Rect().WorldPosition();
            if (dot->Object().ActiveSelf() && std::abs(q.x - p.x) < 0.01f && std::abs(q.y - p.y) < 0.01f)
                return static_cast<int>(i);
        }
        return -1;
    }

    // The raw pointers below refer to objects made through this scene, so they are good only while
    // it lives.
    Testing::PlayScene scene;
    SceneObject* board = nullptr;
    SceneObject* page = nullptr;
    Image* reference = nullptr;
    PtdCanvas* canvas = nullptr;
};

TEST_P(CanvasCapacityTest, EachStrokeTakesTheNextDotAndAFullCanvasRecyclesOrMovesItsLast) {
    const CapacityCase& c = GetParam();
    CodeCanvas draw(c.capacity, c.recycle);
    draw.scene.Start();
    ASSERT_EQ(draw.canvas->Renderers().size(), static_cast<std::size_t>(c.capacity));
    // Filled right after each stroke, since a later stroke may move the same dot away from its
    // point.
    std::vector<int> used;
    for (int k = 0; k < c.strokes; ++k) {
        draw.canvas->Draw(CodeCanvas::Point(k), Color{1, 0, 0, 1});
        used.push_back(draw.DotAt(CodeCanvas::Point(k)));
    }
    EXPECT_EQ(used, c.used);
    // The same question asked backwards once all strokes are done. With 3 kept dots and 5 strokes,
    // strokes 2, 3 and 4 all move dot 2, so points 2 and 3 are empty again and the dots hold 0, 1
    // and 4.
    std::vector<int> holds;
    for (std::size_t i = 0; i < draw.canvas->Renderers().size(); ++i) {
        int stroke = -1;
        for (int k = 0; k < c.strokes; ++k)
            if (draw.DotAt(CodeCanvas::Point(k)) == static_cast<int>(i)) stroke = k;
        holds.push_back(stroke);
    }
    EXPECT_EQ(holds, c.holds);
    EXPECT_EQ(draw.canvas->CurIdx(), c.curIdx);
}

// Seven strokes on three recycled dots make two full rounds and one more: strokes 3 to 5 replace 0
// to 2, then stroke 6 takes dot 0 from stroke 3. That leaves 6, 4, 5 and the index at 1.
INSTANTIATE_TEST_SUITE_P(
    Dots, CanvasCapacityTest,
    ::testing::Values(
        CapacityCase{"ThreeRecycledReuseDotZero", 3, true, 4, {0, 1, 2, 0}, {3, 1, 2}, 1},
        CapacityCase{"ThreeRecycledTwiceRound", 3, true, 7, {0, 1, 2, 0, 1, 2, 0}, {6, 4, 5}, 1},
        CapacityCase{"ThreeKeptMoveTheLastDot", 3, false, 5, {0, 1, 2, 2, 2}, {0, 1, 4}, 3},
        CapacityCase{"OneRecycled", 1, true, 3, {0, 0, 0}, {2}, 1},
        CapacityCase{"OneKept", 1, false, 3, {0, 0, 0}, {2}, 1},
        CapacityCase{"FiveWithTwoStrokesLeaveThreeHidden", 5, false, 2, {0, 1}, {0, 1, -1, -1, -1}, 2}),
    [](const ::testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

TEST(CanvasDrawTest, AStrokeTakesThePositionSizeAndColourAndIsShown) {
    CodeCanvas draw(4);
    draw.scene.Start();
    const Color green{0.5f, 0.85f, 0.34f, 1};
    draw.canvas->Draw({420, 610}, green);
    const Image& dot = *draw.canvas->Renderers()[0];
    EXPECT_TRUE(dot.Object().ActiveSelf());
    ExpectNear(dot.Object().Rect().WorldPosition(), {420, 610}, "position");
    ExpectNear(dot.Object().Rect().RectSize(), {24, 24}, "size");
    EXPECT_EQ(dot.GetColor(), green);
    EXPECT_EQ(dot.Object().Parent(), draw.page);
}

TEST(CanvasDrawTest, APaintedPointIsRefusedAndANearbyOneIsNot) {
    CodeCanvas draw(4);
    draw.scene.Start();
    draw.canvas->Draw({420, 610}, Color{1, 0, 0, 1});
    EXPECT_FALSE(draw.canvas->CanDraw({420, 610}));
    // The comparison has a tolerance: an offset of 0.0001 is still the same point, while half a
    // unit is a new one.
    EXPECT_FALSE(draw.canvas->CanDraw({420.0001f, 609.9999f})) << "a rounding away is the same point";
    EXPECT_TRUE(draw.canvas->CanDraw({420.5f, 610}));
    EXPECT_TRUE(draw.canvas->CanDraw({420, 611}));
    // Draw refuses a painted point by itself, without the caller asking CanDraw first. The
    // different colour would show if dot 0 had been painted over.
    draw.canvas->Draw({420, 610}, Color{0, 0, 1, 1});
    EXPECT_EQ(draw.canvas->CurIdx(), 1);
    EXPECT_EQ(draw.canvas->Renderers()[0]->GetColor(), (Color{1, 0, 0, 1}))
        << "the refused stroke changed nothing";
    EXPECT_FALSE(draw.canvas->Renderers()[1]->Object().ActiveSelf());
}

TEST(CanvasDrawTest, ARefusalFollowsTheDotsWhenTheCanvasMoves) {
    CodeCanvas draw(4);
    draw.scene.Start();
    draw.canvas->Draw({420, 610}, Color{1, 0, 0, 1});
    // The page and its dots are under the board and move with it. Refusal must go by where the
    // dots stand now, so world points remembered from earlier strokes would fail this test.
    draw.board->Rect().SetAnchoredPosition({100, 0});
    // Read back instead of computed, so the test does not depend on how canvas units map to world
    // units.
    const Vector2 moved = draw.canvas->Renderers()[0]->Object().Rect().WorldPosition();
    EXPECT_TRUE(draw.canvas->CanDraw({420, 610})) << "the dot left that point with its page";
    EXPECT_FALSE(draw.canvas->CanDraw(moved));
}

// ---- bad settings ----

struct BadCase {
    const char* name;
    int capacity;
    bool withReference;
    // The message after the prefix that names the class and the object's path; the test puts that
    // prefix in front.
    const char* line;
    // Dots expected after the start: 0 when the canvas gives up, the limit when the capacity is
    // cut down to it.
    int made;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadCanvasTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCanvasTest, OneErrorNamingTheCanvasAndTheSceneGoesOn) {
    const BadCase& c = GetParam();
    CodeCanvas draw(c.capacity, true, c.withReference);
    // Starts after the canvas is built, so it holds just what the scene's start and the later
    // strokes log.
    LogCapture log;
    draw.scene.Start();
    // One line in total and one error together mean that no warning or other message comes with
    // it.
    EXPECT_EQ(log.Lines().size(), 1u) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.CountContaining(std::string("PtdCanvas on Canvas/Main/Board: ") + c.line), 1)
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(draw.canvas->Renderers().size(), static_cast<std::size_t>(c.made));
    log.Clear();
    for (int k = 0; k < 5; ++k) {
        draw.canvas->Draw(CodeCanvas::Point(k), Color{1, 0, 0, 1});
        draw.scene.Frame();
    }
    EXPECT_EQ(log.Lines().size(), 0u) << "strokes add no lines";
    // A canvas without dots shows none after five strokes, while the one cut to 10000 dots has
    // room for all five.
    EXPECT_EQ(ShownDots(*draw.canvas), std::min(c.made, 5));
    // The reference has to be hidden even though no dots are made, and it must not have been moved
    // under the page. The case without a reference is left out, as the canvas has no image to hide
    // there.
    if (c.made == 0 && c.withReference) {
        EXPECT_FALSE(draw.reference->Object().ActiveSelf()) << "no stray dot on the page";
        EXPECT_EQ(draw.page->ChildCount(), 0u);
    }
}

// The last case takes its capacity from the constant but spells out 10001 and 10000 in the text,
// so a new limit needs a new text here.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadCanvasTest,
    ::testing::Values(
        BadCase{"CapacityZero", 0, true, "m_maxCapacity is 0; the canvas takes no dots", 0},
        BadCase{"CapacityNegative", -4, true, "m_maxCapacity is -4; the canvas takes no dots", 0},
        BadCase{"NoReference", 3, false, "no m_reference image to paint with; the canvas takes no dots", 0},
        BadCase{"CapacityPastTheLimit", Platform::ContentLimits::kMaxCanvasDots + 1, true,
                "m_maxCapacity: 10001 dots is more than the 10000 one canvas may have; it has 10000",
                Platform::ContentLimits::kMaxCanvasDots}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(CanvasCheckTest, TheContentCheckerReportsCapacitiesBelowOneAndPastTheLimit) {
    Platform::World world;
    Platform::RegisterPlatformTypes(world.Context().Types());
    Velmora::RegisterFrameworkTypes(world.Context().Types());
    Strings problems;
    EXPECT_EQ(Platform::ContentChecker::Run(world.Context(), kFixture / "check", problems), 1);
    const std::string f = "scenes/faults.json: /objects/0/children/0/children/";
    // The number after this path is the child's place in the fixture. Child 2 is not expected
    // below, and the size check at the end makes any report about it a failure.
    const Strings expected = {
        f + "0/behaviours/1/m_maxCapacity: 0 dots: the canvas needs at least one to paint with",
        f + "1/behaviours/1/m_maxCapacity: -2 dots: the canvas needs at least one to paint with",
        f + "3/behaviours/1/m_maxCapacity: 25000 dots is more than the 10000 one canvas may have; it has "
            "10000",
    };
    // Looks for each text inside the problems, so they may carry more around it. Three different
    // texts found once each, with three problems in all, account for the whole list.
    for (const std::string& line : expected)
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(line) != std::string::npos; }),
                  1)
            << line << "\n"
            << ::testing::PrintToString(problems);
    EXPECT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace Velmora::Pretend

namespace Velmora::Pretend {
namespace {

struct LayerPaintCase {
    const char* name;
    bool recycle;  // when every dot is shown: the oldest moves (true) or the last follows the pen
};

void PrintTo(const LayerPaintCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface because CanvasSceneTest already derives from ::testing::Test;
// TestWithParam would bring in that base a second time.
class CanvasLayerTest : public CanvasSceneTest, public ::testing::WithParamInterface<LayerPaintCase> {};

// The page keeps its dots as a picture: what shows is what drawing every dot shows, stroke
// after stroke, past the last dot (recycled or following the pen).
TEST_P(CanvasLayerTest, ThePageKeepsItsDotsAndShowsWhatDrawingThemShows) {
    Load();
    // Set after the dots are made, so one fixture scene serves both cases; the flag matters once a
    // stroke finds every dot in use.
    canvas->m_isRecycleable = GetParam().recycle;
    SceneObject* page = Find("Board/Page");
    auto* layer = page->GetBehaviour<Platform::PaintLayer>();
    ASSERT_NE(layer, nullptr) << "the canvas puts a paint layer on its area";
    EXPECT_EQ(page->GetBehaviours<Platform::PaintLayer>().size(), 1u);
    // Both have the size of the screen, so the two pixel buffers can be compared byte by byte.
    // Each way of drawing keeps its own renderer throughout.
    Platform::SdlRenderer kept(540, 960), direct(540, 960);
    const Vector2 centre = page->Rect().WorldPosition();
    // The second colour is translucent, so blending by way of the kept picture is compared with
    // direct blending too.
    const Color colours[] = {kBlue, {1, 0.3f, 0.3f, 0.6f}, {0.2f, 0.8f, 0.2f, 1}};
    for (int stroke = 0; stroke < 7; ++stroke) {
        // Strokes run from 90 left of the centre to 90 right in steps of 30, so no point repeats.
        // The page has 3 dots, so strokes 3 to 6 each move one that is already shown.
        canvas->Draw(centre + Vector2{30.0f * stroke - 90.0f, 12.0f * (stroke % 3)}, colours[stroke % 3]);
        world.Step(0.0f);
        std::vector<std::uint8_t> withLayer, without;
        kept.Render(world);
        ASSERT_TRUE(kept.ReadPixels(withLayer));
        // With the layer off, the same dots are drawn one by one, which gives the picture to
        // compare with. It is switched on again before the next stroke, so that the layer takes
        // part in every one.
        layer->SetEnabled(false);
        direct.Render(world);
        ASSERT_TRUE(direct.ReadPixels(without));
        layer->SetEnabled(true);
        ASSERT_EQ(withLayer.size(), without.size());
        // The largest difference in any colour byte. Up to 2 of 255 is accepted, which leaves room
        // for rounding but not for a missing or misplaced dot.
        int most = 0;
        for (std::size_t i = 0; i < withLayer.size(); ++i) most = std::max(most, std::abs(withLayer[i] - without[i]));
        EXPECT_LE(most, 2) << "stroke " << stroke;
    }
    EXPECT_EQ(ShownDots(*canvas), 3);
    EXPECT_GE(layer->Redraws(), 2u) << "a moved dot is drawn again with all the others";
}

INSTANTIATE_TEST_SUITE_P(Ends, CanvasLayerTest,
                         ::testing::Values(LayerPaintCase{"OldestDotRecycled", true},
                                           LayerPaintCase{"LastDotFollowsThePen", false}),
                         [](const ::testing::TestParamInfo<LayerPaintCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Velmora::Pretend
