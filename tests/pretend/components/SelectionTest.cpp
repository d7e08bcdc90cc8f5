// The selection strips and the scrolling strip in their fixture scenes (tests/fixtures/selection:
// tiny PNGs with a hand-written sprite index), driven through the real pointer input: the strip
// built from a folder, taps that choose the nearest picture (also after scrolling), bad
// settings, the content check, and the sticker strip template with the built sticker art.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/AppEnvironment.h"
#include "platform/Canvas.h"
#include "platform/ContentChecker.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdScrollable.h"
#include "pretend/components/PtdSelection.h"
#include "pretend/components/PtdSelectionWithContainer.h"
#include "pretend/components/SelectionStrip.h"
#include "support/EventRecorder.h"
#include "support/ExpectNear.h"
#include "support/SceneWorldTest.h"
#include "ui/CGestureHandler.h"

namespace Velmora::Pretend {
namespace {

namespace fs = std::filesystem;
using Platform::Image;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using Platform::Vector2;
using EventLog = Velmora::Testing::EventRecorder;
using Strings = std::vector<std::string>;

const fs::path kFixture = fs::path(VELMORA_FIXTURES_DIR) / "selection";
// Frame time of these tests. Together with the steps of a Swipe it sets the finger's speed, and
// with it the glide: 200 pixels in 10 frames take 0.2 s, which is 1000 pixels per second.
constexpr float kDt = 0.02f;

using Velmora::Testing::ExpectNear;

// Tests load a scene, aim with OnScreen, act with Tap or Swipe and read the answer from Events().
// Input needs frames to arrive, so Tap hands on the frame time and Swipe steps the world itself.
class SelectionSceneTest : public Velmora::Testing::SceneWorldTest {
protected:
    SelectionSceneTest() : SceneWorldTest("selection", "SelectionTestEventLog") {}

    EventLog& Events() const { return *Get<EventLog>("Listener"); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    void Tap(Vector2 screen) { SceneWorldTest::Tap(screen, kDt); }
    // A finger that goes down, moves by `by` in `steps` equal moves, one frame each, and lifts.
    void Swipe(Vector2 from, Vector2 by, int steps) {
        world.Pointers().Down(0, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            // Each position is computed from the start, not added to the last one, so that
            // rounding does not build up and the final move lands where the finger lifts: {-200,
            // 0} in 10 steps gives -20, -40 and so on to -200.
            world.Pointers().Move(0, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        world.Pointers().Up(0, from + by);
        Step();
    }
    // Steps until the scroll model rests (bounded).
    void Settle(const UI::CScrollable& s) {
        // At most 500 frames, or 10 s. The assert then tells a strip at rest from one that ran out
        // of frames; it leaves this helper only, so the calling test continues after a failure.
        for (int i = 0; i < 500 && s.Velocity().x != 0.0f; ++i) Step();
        ASSERT_EQ(s.Velocity().x, 0.0f);
        Step();
    }
    static Vector2 OnScreen(const SceneObject& o, Vector2 local = {0, 0}) {
        // The matrix is read at the call, so a point taken after scrolling is where the object is
        // now. Under a scale of 0.75, local {40, 0} lies 30 pixels to the right of the object's
        // origin.
        return o.Rect().WorldMatrix().Apply(local);
    }
    static Strings Names(const std::vector<SelectionStrip::Entry>& entries) {
        Strings out;
        for (const auto& e : entries) out.push_back(e.name);
        return out;
    }
};

// ---- PtdSelection ----

TEST_F(SelectionSceneTest, TheStripIsTheReferenceAndNamedCopiesShowingEveryPictureOfTheFolder) {
    Load("strip");
    auto* selection = Get<PtdSelection>("Shelf/Strip");
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(Names(selection->Items()), (Strings{"apple", "berry", "cake"}));
    SceneObject* strip = Find("Shelf/Strip");
    ASSERT_EQ(strip->ChildCount(), 3u);
    struct Expected {
        const char* object;
        const char* sprite;
        Vector2 pos;
        Vector2 size;  // native size, the larger side held to m_maxSize 50
    };
    // The apple is 40 x 20 and stays so, as its larger side is under 50. Berry and cake are held
    // by their height: a picture of 1 to 2 becomes 25 x 50, one of 1 to 3 becomes 50/3 x 50. The
    // positions are 250 apart.
    const Expected expected[] = {{"Pic", "art/pics/apple", {-300, 0}, {40, 20}},
                                 {"Pic1", "art/pics/berry", {-50, 0}, {25, 50}},
                                 {"Pic2", "art/pics/cake", {200, 0}, {50.0f / 3.0f, 50}}};
    for (std::size_t k = 0; k < 3; ++k) {
        const Expected& e = expected[k];
        SceneObject* o = strip->Child(k);
        ASSERT_EQ(o->Name(), e.object);
        // An entry refers to the picture's own rect, not to a stored position; that is how taps
        // still match after scrolling.
        EXPECT_EQ(selection->Items()[k].rect.Get(), &o->Rect());
        auto* image = o->GetBehaviour<Image>();
        EXPECT_EQ(image->Sprite(), e.sprite);
        EXPECT_FALSE(image->RaycastTarget()) << e.object << " leaves the taps to the strip";
        ExpectNear(o->Rect().AnchoredPosition(), e.pos, std::string(e.object) + " position");
        ExpectNear(o->Rect().RectSize(), e.size, std::string(e.object) + " size");
    }
    EXPECT_EQ(selection->Scrollable()->Target(), &strip->Rect());

    // Without m_maxSize the pictures keep the reference's size.
    SceneObject* quiet = Find("Quiet");
    ASSERT_EQ(quiet->ChildCount(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        ExpectNear(quiet->Child(k)->Rect().RectSize(), {80, 80}, "quiet size");
}

struct TapCase {
    const char* name;
    Vector2 local;      // in the strip's own units (pictures at x -300, -50 and 200)
    const char* event;  // "" for none
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectionTapTest : public SelectionSceneTest, public ::testing::WithParamInterface<TapCase> {};

// The strip sits in an offset shelf scaled 1.5 under the half-size canvas.
TEST_P(SelectionTapTest, ATapChoosesThePictureNearestTheFinger) {
    const TapCase& c = GetParam();
    Load("strip");
    SceneObject* strip = Find("Shelf/Strip");
    // 1.5 times 0.5. The cases need a scale other than 1, since at 1 a reach measured in pixels
    // and one measured in strip units give the same answers.
    ASSERT_FLOAT_EQ(strip->Rect().LossyScale().x, 0.75f);
    Tap(OnScreen(*strip, c.local));
    Strings heard;
    // Events of other senders are dropped, then the whole list is compared, so a second event from
    // the picker fails as well as a wrong one.
    for (const std::string& e : Events().Entries())
        if (e.rfind("picker/", 0) == 0) heard.push_back(e);
    EXPECT_EQ(heard, *c.event ? Strings{std::string("picker/") + c.event} : Strings{});
}

// Traced by distance in strip units: -170 is 130 from the apple and 120 from the berry; 399 is 199
// from the cake and inside the reach of 200, 401 is 201 away and outside. On the screen 201 units
// are about 151 pixels, so a reach counted in pixels would still choose the cake.
INSTANTIATE_TEST_SUITE_P(
    Points, SelectionTapTest,
    ::testing::Values(TapCase{"OnTheFirst", {-300, 0}, "apple"}, TapCase{"NearTheSecond", {-40, 60}, "berry"},
                      TapCase{"CloserToTheSecond", {-170, 0}, "berry"},
                      TapCase{"OnTheLast", {200, -90}, "cake"},
                      TapCase{"JustWithinReachOfTheLast", {399, 0}, "cake"},
                      TapCase{"JustOutOfReach", {401, 0}, ""}, TapCase{"FarCorner", {440, 95}, ""}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionSceneTest, ChoosingWorksAlsoWhileTheComponentIsInactive) {
    Load("strip");
    auto* selection = Get<PtdSelection>("Shelf/Strip");
    selection->SetIsActive(false);
    Tap(OnScreen(*Find("Shelf/Strip/Pic2")));
    EXPECT_EQ(Events().Count("picker/cake"), 1);
    // Without m_hasSelectedEv a tap chooses silently.
    Events().Clear();
    Tap(OnScreen(*Find("Quiet/Pic")));
    EXPECT_EQ(Events().Ids(), "");
}

TEST_F(SelectionSceneTest, ASwipeScrollsTheStripAndTapsFollowThePicturesWhereTheyNowAre) {
    Load("strip");
    auto* selection = Get<PtdSelection>("Shelf/Strip");
    SceneObject* strip = Find("Shelf/Strip");
    SceneObject* berry = Find("Shelf/Strip/Pic1");
    const Vector2 berryBefore = OnScreen(*berry);
    Swipe(OnScreen(*strip, {100, 0}), {-200, 0}, 10);
    EXPECT_EQ(Events().Ids(), "") << "a swipe is no tap";
    Settle(*selection->Scrollable());
    const float x = strip->Rect().AnchoredPosition().x;
    EXPECT_LT(x, -250.0f) << "moved with the finger, then glided";
    EXPECT_GE(x, -400.0f) << "within m_limit";
    EXPECT_EQ(strip->Rect().AnchoredPosition().y, 0.0f);

    Tap(OnScreen(*berry));
    EXPECT_EQ(Events().Entries(), Strings{"picker/berry"});
    Events().Clear();
    // Where the berry was, the cake has come.
    Tap(berryBefore);
    // With the strip moved by -300, for example, that spot is at 250 in the strip, 50 from the
    // cake. Even at the limit of -400 it is at 350, 150 away and still within reach.
    EXPECT_EQ(Events().Entries(), Strings{"picker/cake"});
}

// Ties and the reach measured without any scaling, so that distances come out exact.
TEST(SelectionStripTest, NearestKeepsTheEarlierOnATieAndReachesJustUnder200) {
    // The canvas is as large as the screen and the area sits at its centre, so local x is screen x
    // minus 500 and a distance of exactly 200 can be tested.
    Platform::World world;
    world.SetScreenSize({1000, 1000});
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddBehaviour<Platform::Canvas>();
    canvas->Rect().SetAnchors({0, 0}, {0, 0});
    canvas->Rect().SetSizeDelta({1000, 1000});
    canvas->Rect().SetAnchoredPosition({500, 500});
    SceneObject* area = world.CreateObject("Area", canvas);
    area->Rect().SetSizeDelta({800, 200});
    SelectionStrip strip;
    EXPECT_EQ(strip.Nearest(area->Rect(), {500, 500}), nullptr) << "no entries";
    // The order of adding decides ties, so it follows neither the names nor the places; b and c
    // share a spot to show that the later one does not take over.
    for (auto [name, x] : {std::pair{"b", 100.0f}, std::pair{"a", -100.0f}, std::pair{"c", 100.0f}}) {
        SceneObject* item = world.CreateObject(name, area);
        item->Rect().SetAnchoredPosition({x, 0});
        strip.Add(name, *item);
    }
    struct Case {
        Vector2 screen;
        const char* nearest;
    };
    // Screen x 201 is local -299, 199 from a, and chosen; 200 is exactly 200 away and is not. 799
    // and 800 do the same on b's side. {500, 700} is about 224 from both a and b, as height counts
    // too.
    const Case cases[] = {{{500, 500}, "b"},  // a and b equally near: b was added first
                          {{700, 500}, "b"},  // b and c stand together
                          {{450, 500}, "a"}, {{201, 500}, "a"}, {{200, 500}, ""},
                          {{799, 500}, "b"}, {{800, 500}, ""},  {{500, 700}, ""}};
    for (const Case& c : cases) {
        const SelectionStrip::Entry* e = strip.Nearest(area->Rect(), c.screen);
        EXPECT_EQ(e ? e->name : "", c.nearest) << c.screen.x << ", " << c.screen.y;
    }
}

// ---- PtdSelectionWithContainer ----

TEST_F(SelectionSceneTest, ContainersTakeTheirPicturesNamesAndATapSendsTheNearestContainersName) {
    Load("containers");
    auto* selection = Get<PtdSelectionWithContainer>("Rack");
    ASSERT_NE(selection, nullptr);
    SceneObject* rack = Find("Rack");
    ASSERT_EQ(rack->ChildCount(), 3u);
    const char* names[] = {"apple", "berry", "cake"};
    std::vector<SceneObject*> expected;
    for (std::size_t k = 0; k < 3; ++k) {
        SceneObject* container = rack->Child(k);
        expected.push_back(container);
        EXPECT_EQ(container->Name(), names[k]);
        ExpectNear(container->Rect().AnchoredPosition(), {-300.0f + 300.0f * static_cast<float>(k), 0},
                   names[k]);
        ExpectNear(container->Rect().RectSize(), {120, 120}, "the frame keeps its size");
        auto* picture = container->Child(0)->GetBehaviour<Image>();
        EXPECT_EQ(picture->Sprite(), std::string("art/pics/") + names[k]);
        EXPECT_FALSE(picture->RaycastTarget());
        // The larger side is held to 60; the extra 0.01 allows for rounding.
        EXPECT_LE(std::max(picture->Object().Rect().RectSize().x, picture->Object().Rect().RectSize().y),
                  60.01f);
        EXPECT_EQ(container->Child(1)->Name(), "Ribbon") << "the rest of the container is copied along";
        EXPECT_EQ(container->GetBehaviour<Image>()->Sprite(), "art/frame")
            << "only the first child shows a picture";
    }
    EXPECT_EQ(selection->Containers(), expected);
    EXPECT_EQ(selection->Scrollable()->AxisInt(), 1);

    Tap(OnScreen(*rack, {40, 50}));
    EXPECT_EQ(Events().Entries(), Strings{"framer/berry"});
    Events().Clear();
    selection->SetIsActive(false);
    // About 156 from the apple's container at -300 and outside its 120 x 120 frame, so the tap
    // lands on the rack itself and goes by distance.
    Tap(OnScreen(*rack, {-420, -100}));
    EXPECT_EQ(Events().Entries(), Strings{"framer/apple"}) << "inactive, it still chooses";
}

// ---- bad settings ----

struct FaultCase {
    const char* name;
    const char* object;  // under Canvas/Main
    const char* component;
    const char* line;  // after "<component> on Canvas/Main/<object>: "
    LogLevel level;
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const FaultCase kFaults[] = {
    {"UnknownFolder", "UnknownFolder", "PtdSelection",
     "no sprites in folder \"art/nowhere\" (the sprite index lists none there), the strip stays empty",
     LogLevel::Warning},
    {"EmptyFolder", "EmptyFolder", "PtdSelection",
     "no sprites in folder \"art/empty\" (the sprite index lists none there), the strip stays empty",
     LogLevel::Warning},
    {"NoReference", "NoReference", "PtdSelection", "no reference image (m_reference), the strip stays empty",
     LogLevel::Error},
    {"NoContainer", "NoContainer", "PtdSelectionWithContainer",
     "no reference container (m_reference), the strip stays empty", LogLevel::Error},
    {"ContainerWithoutImage", "NoImage", "PtdSelectionWithContainer",
     "the container \"Canvas/Main/NoImage/Frame\" has no image as its first child, the strip stays empty",
     LogLevel::Error},
    {"ContainerUnknownFolder", "UnknownFolderContainer", "PtdSelectionWithContainer",
     "no sprites in folder \"art/nowhere\" (the sprite index lists none there), the strip stays empty",
     LogLevel::Warning},
};

class SelectionFaultTest : public SelectionSceneTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SelectionFaultTest, OneLogLineNamingTheObjectAndTheComponentAndTheSceneRunsOn) {
    const FaultCase& c = GetParam();
    // Set up before Load, as the faults are logged while the scene starts. One scene holds all the
    // faulty strips, so each case also sees the lines of the others; the colon after the object's
    // path keeps UnknownFolder apart from UnknownFolderContainer.
    LogCapture log;
    Load("faults");
    const std::string line = std::string(c.component) + " on Canvas/Main/" + c.object + ": " + c.line;
    EXPECT_EQ(log.CountContaining(line), 1) << line;
    int at = 0;
    // Counts the lines that have both the text and the level: the same text at another level
    // leaves this at 0.
    for (const auto& l : log.Lines()) at += l.text.find(line) != std::string::npos && l.level == c.level;
    EXPECT_EQ(at, 1) << "at its level";
    // One line for each faulty strip, nothing else.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error),
              static_cast<int>(std::size(kFaults)));

    // What follows must not log again: the counts below start from an empty log, and the strip
    // gets a tap, a swipe and another tap.
    log.Clear();
    SceneObject* o = Find(c.object);
    Tap(OnScreen(*o));
    Swipe(OnScreen(*o), {-100, 0}, 5);
    Tap(OnScreen(*o));
    Step(5);
    EXPECT_EQ(Events().Ids(), "") << "an empty strip chooses nothing";
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_LE(o->ChildCount(), 1u) << "no copies";
}

INSTANTIATE_TEST_SUITE_P(Settings, SelectionFaultTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             // gtest takes letters, digits and underscores in these names, and two
                             // cases must not share one.
                             return std::string(info.param.name);
                         });

TEST(SelectionCheckTest, TheContentCheckerReportsFoldersTheSpriteIndexDoesNotList) {
    Platform::World world;
    Platform::RegisterPlatformTypes(world.Context().Types());
    Velmora::RegisterFrameworkTypes(world.Context().Types());
    // Registered under the name that the scene tests use, as the checker meets the same scenes
    // here.
    world.Context().Types().Register<EventLog>("SelectionTestEventLog");
    Strings problems;
    EXPECT_EQ(Platform::ContentChecker::Run(world.Context(), kFixture, problems), 1);
    // Children 0 and 1 are the strips with an unknown and an empty folder, 5 is the container
    // strip with an unknown one. Strips whose reference is missing or has no image bring no
    // problem here, which the size check at the end confirms.
    const std::string f = "scenes/faults.json: /objects/1/children/0/children/";
    const Strings expected = {
        f + "0/behaviours/2/m_spriteFolder: no sprites in folder \"art/nowhere\" (the sprite index "
            "art/sprites.json lists none there)",
        f + "1/behaviours/2/m_spriteFolder: no sprites in folder \"art/empty\" (the sprite index "
            "art/sprites.json lists none there)",
        f + "5/behaviours/2/m_spriteFolder: no sprites in folder \"art/nowhere\" (the sprite index "
            "art/sprites.json lists none there)",
    };
    for (const std::string& line : expected)
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(line) != std::string::npos; }),
                  1)
            << line;
    EXPECT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
}

// ---- the sticker strip template ----

// The template and sticker art as the content build ships them, in a scene of the fixture.
class StickerStripTest : public SelectionSceneTest {
protected:
    // Puts a content folder together in the test's own directory: the fixture's files, the built
    // art and the template from the source tree. No overwrite option is given, so a file present
    // in two of these sources makes the copy throw.
    fs::path Content() {
        const fs::path content = m_dir / "content";
        fs::create_directories(content / "templates");
        fs::copy(kFixture / "stickers", content, fs::copy_options::recursive);
        fs::copy(fs::path(VELMORA_CONTENT_DIR) / "art", content / "art", fs::copy_options::recursive);
        fs::copy_file(fs::path(VELMORA_CONTENT_SOURCE_DIR) / "templates" / "sticker_strip.json",
                      content / "templates" / "sticker_strip.json");
        return content;
    }
    void SetUp() override {
        SelectionSceneTest::SetUp();
        ASSERT_TRUE(world.Scenes().SetContentFolder(Content()));
        ASSERT_TRUE(world.Scenes().LoadSceneNow("stickers"));
        // Asked right after loading, so that a problem in the template shows here and not as a
        // missing sticker later.
        EXPECT_EQ(world.Scenes().TakeProblems(), Strings{});
        // Heard by the controller's objects once it starts on the first frame.
        Find("Listener")->AddBehaviour<EventLog>();
        // A frame of zero length: the controller starts, but no time passes.
        world.Step(0.0f);
        ASSERT_NE(Controller(), nullptr);
    }
};

TEST_F(StickerStripTest, EveryStickerIsBigEnoughAndATapOnItSendsItsName) {
    auto* selection = Get<PtdSelection>("Stickers/Window/Strip");
    ASSERT_NE(selection, nullptr);
    const Strings names = Names(selection->Items());
    ASSERT_GE(names.size(), 6u);
    for (const char* wanted : {"star", "heart", "sun", "flower", "fish", "rainbow"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "the folder's order";

    SceneObject* viewport = Find("Stickers/Window");
    for (const auto& item : selection->Items()) {
        SceneObject& sticker = item.rect.Get()->Owner();
        const Vector2 size = sticker.Rect().RectSize();
        EXPECT_GE(std::min(size.x, size.y), 110.0f) << item.name;
        // Scroll it into view when it is not, then tap it.
        for (int i = 0; i < 6 && !viewport->Rect().ContainsWorldPoint(OnScreen(sticker)); ++i) {
            // The stickers are taken from first to last, so swiping left is enough. The finger
            // starts inside the window, not on the sticker, which may be out of view; after six
            // swipes the assert below reports a sticker that did not come.
            Swipe(OnScreen(*viewport, {300, 0}), {-120, 0}, 6);
            // A strip still gliding would move the sticker away between aiming and tapping.
            Settle(*selection->Scrollable());
        }
        ASSERT_TRUE(viewport->Rect().ContainsWorldPoint(OnScreen(sticker))) << item.name;
        Events().Clear();
        Tap(OnScreen(sticker, {20, -15}));
        EXPECT_EQ(Events().Entries(), Strings{"sticker/" + item.name});
    }
}

// ---- PtdScrollable and ScrollableCell ----

class ScrollableSceneTest : public SelectionSceneTest {
protected:
    void SetUp() override {
        SelectionSceneTest::SetUp();
        Load("scrollable");
    }
    static Strings CellNames(const PtdScrollable& s) {
        Strings out;
        // A cell whose object is null is listed as "(gone)", so that a comparison fails with a
        // readable name instead of a crash.
        for (const auto& cell : s.Cells())
            out.push_back(cell->Object() ? cell->Object()->ObjectId() : "(gone)");
        return out;
    }
    static std::size_t StartListeners(const SceneObject& item) {
        // The item needs a gesture handler: one in a blocked strip has none and cannot be passed
        // here.
        return item.GetBehaviour<PtdObject>()->Gestures()->OnStartSwipeListeners().Count();
    }
};

TEST_F(ScrollableSceneTest, EveryObjectBelowTheStripBecomesACellInactiveOnesIncludedUnlessBlocked) {
    auto* scroller = Get<PtdScrollable>("Scroller");
    EXPECT_EQ(CellNames(*scroller), (Strings{"ItemA", "ItemB", "Deep"}));
    for (const auto& cell : scroller->Cells()) {
        EXPECT_TRUE(cell->IsListenerAdded());
        UI::CGestureHandler* g = cell->Object()->Gestures();
        ASSERT_NE(g, nullptr);
        // Exactly one of each: start, move and end are all needed to pass a swipe on to the strip,
        // and none may be added twice.
        EXPECT_EQ(g->OnStartSwipeListeners().Count(), 1u);
        EXPECT_EQ(g->OnSwipingListeners().Count(), 1u);
        EXPECT_EQ(g->OnEndSwipeListeners().Count(), 1u);
    }
    ASSERT_NE(scroller->Scrollable(), nullptr);
    EXPECT_EQ(scroller->Scrollable()->Target(), &Find("Scroller")->Rect());
    EXPECT_EQ(scroller->Scrollable()->Limit(), (Vector2{-500, 500}));

    auto* blocked = Get<PtdScrollable>("Blocked");
    EXPECT_TRUE(blocked->Cells().empty());
    EXPECT_EQ(Get<PtdObject>("Blocked/Item")->Gestures(), nullptr) << "the item is left alone";
    EXPECT_EQ(blocked->Scrollable()->AxisInt(), 1);
    EXPECT_EQ(blocked->Scrollable()->Limit(), (Vector2{-400, -200}));
}

TEST_F(ScrollableSceneTest, ASwipeOnTheStripOrOnAnItemScrollsTheStrip) {
    SceneObject* scroller = Find("Scroller");
    auto* scrollable = Get<PtdScrollable>("Scroller")->Scrollable();
    Swipe(OnScreen(*scroller, {100, 100}), {-100, 0}, 5);
    Settle(*scrollable);
    // Kept because the second swipe is measured from here, not from the start: 100 to the right
    // must bring more than 100, as the strip glides on after the finger lifts.
    const float afterStrip = scroller->Rect().AnchoredPosition().x;
    EXPECT_LT(afterStrip, -100.0f);

    Swipe(OnScreen(*Find("Scroller/ItemA")), {100, 0}, 5);
    Settle(*scrollable);
    EXPECT_GT(scroller->Rect().AnchoredPosition().x, afterStrip + 100.0f)
        << "the item's swipe scrolled it back";
    // The item's position is relative to the strip, so it is unchanged although the item moves on
    // the screen.
    EXPECT_EQ(Find("Scroller/ItemA")->Rect().AnchoredPosition(), (Vector2{-300, 0}))
        << "the item stays in place";
}

TEST_F(ScrollableSceneTest, AnItemTakenOutOfTheStripStopsScrollingItUntilItIsBack) {
    SceneObject* scroller = Find("Scroller");
    SceneObject* item = Find("Scroller/ItemA");
    auto* object = item->GetBehaviour<PtdObject>();
    auto* strip = Get<PtdScrollable>("Scroller");
    ASSERT_EQ(object->Parent(), scroller->GetBehaviour<PtdObject>());

    object->SetParent(nullptr);  // as a drag lifts it out
    Step();
    EXPECT_EQ(StartListeners(*item), 0u);
    // One frame is enough for the cell to notice the lost parent. It stays in the list and drops
    // its listeners.
    EXPECT_FALSE(strip->Cells()[0]->IsListenerAdded());
    Step(3);
    EXPECT_EQ(StartListeners(*item), 0u);
    const Vector2 before = scroller->Rect().AnchoredPosition();
    Swipe(OnScreen(*item), {-100, 0}, 5);
    // Fixed frames instead of Settle, which would return after a single frame on a strip at rest;
    // here a movement that starts late would show too.
    Step(10);
    EXPECT_EQ(scroller->Rect().AnchoredPosition(), before) << "out of the strip, its swipe moves no strip";

    object->SetParent(scroller->GetBehaviour<PtdObject>());
    Step(3);
    EXPECT_EQ(StartListeners(*item), 1u) << "added again, once";
    EXPECT_TRUE(strip->Cells()[0]->IsListenerAdded());
    Swipe(OnScreen(*item), {-100, 0}, 5);
    Settle(*strip->Scrollable());
    EXPECT_LT(scroller->Rect().AnchoredPosition().x, before.x - 100.0f);
}

}  // namespace
}  // namespace Velmora::Pretend
