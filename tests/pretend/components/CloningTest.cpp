// The cloners run in their fixture scenes (tests/fixtures/cloning: tiny PNGs with a hand-written
// sprite index): the pool made at scene start, clone sizing, undo, the events they send and
// what they answer, taps through the real pointer input, automatic placement, and bad settings.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/AppEnvironment.h"
#include "platform/Canvas.h"
#include "platform/ContentChecker.h"
#include "platform/ContentLimits.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/ClonePool.h"
#include "pretend/components/PtdCloneable.h"
#include "pretend/components/PtdParticleController.h"
#include "pretend/components/PtdStackCloner.h"
#include "pretend/components/PtdTapCloneable.h"
#include "pretend/components/PtdTapCloneableCore.h"
#include "support/ControllerTicker.h"
#include "support/EventRecorder.h"
#include "support/ExpectNear.h"
#include "support/NoEngineStarter.h"
#include "support/SceneWorldTest.h"

namespace Velmora::Pretend {
namespace {

namespace fs = std::filesystem;
using Platform::Image;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SceneObject;
using Platform::Vector2;
using EventLog = Velmora::Testing::EventRecorder;
using Velmora::Testing::ControllerTicker;
using Velmora::Testing::NoEngineStarter;

// Used by the tests that build their world in code and so have to set the content folder or the
// checked folder themselves.
const fs::path kFixture = fs::path(VELMORA_FIXTURES_DIR) / "cloning";

using Velmora::Testing::ExpectNear;

// Events are sent from "Remote" and observed through the recorder on "Listener", so a test sees a
// cloner as the rest of a scene does. Where the return value matters, tests call OnReceiveEvent on
// the component instead.
class CloningSceneTest : public Velmora::Testing::SceneWorldTest {
protected:
    CloningSceneTest() : SceneWorldTest("cloning", "CloningTestEventLog") {}

    // The recorder counts by "sender/event", as in "tray/ev_cloned", so equal events from
    // different cloners stay apart.
    EventLog& Events() const { return *Get<EventLog>("Listener"); }
    // An event from an object related to none of the cloners.
    void Send(const std::string& sender, const std::string& event) {
        PtdGameController* gc = Controller();
        // The sender id inside the event is what the cloners' filters compare, and it is
        // independent of the object that broadcasts it.
        gc->BroadcastEvent(*gc->GetObjectById("Remote"), BaseSenderEv(sender, event));
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Keeps the order of the list, which the tests use to check the order of release. A handle
    // whose image no longer exists gives "(gone)" instead of being dereferenced.
    static std::vector<std::string> Names(const std::vector<Platform::Handle<Image>>& images) {
        std::vector<std::string> out;
        for (const auto& image : images) out.push_back(image ? image->Object().Name() : "(gone)");
        return out;
    }
};

using Strings = std::vector<std::string>;

// ---- PtdCloneable ----

TEST_F(CloningSceneTest, ThePoolIsTheReferenceAndNamedHiddenCopiesUnderTheCloneArea) {
    // The capture starts before Load because the pool reads its folders at scene start, and the
    // warning about the repeated name comes from there.
    LogCapture log;
    Load("cloneable");
    auto* cloneable = Get<PtdCloneable>("Tray");
    ASSERT_NE(cloneable, nullptr);
    // Three images from one reference: the reference itself counts as one, so just two copies are
    // made and found under Clones.
    EXPECT_EQ(cloneable->Pool().Made(), 3);
    EXPECT_EQ(cloneable->Pool().Available(), 3u);
    SceneObject* clones = Find("Tray/Clones");
    ASSERT_EQ(clones->ChildCount(), 2u);
    for (const char* name : {"Piece1", "Piece2"}) {
        SceneObject* copy = Find(std::string("Tray/Clones/") + name);
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_FALSE(copy->ActiveSelf()) << name;
        // Local values kept, not the world placement.
        ExpectNear(copy->Rect().AnchoredPosition(), {20, 30}, name);
        ExpectNear(copy->Rect().RectSize(), {60, 60}, name);
        EXPECT_EQ(copy->GetBehaviour<Image>()->Sprite(), "art/cup");
    }
    EXPECT_FALSE(Find("Tray/Piece")->ActiveSelf()) << "the reference is hidden in the pool too";

    // Both folders' sprites by name; the first folder keeps a name met twice, with one warning.
    const auto& sprites = cloneable->Pool().Sprites();
    // "cherry" is in both folders but takes one entry, so cherry, star and gummy make three.
    EXPECT_EQ(sprites.size(), 3u);
    ASSERT_NE(cloneable->Pool().Sprite("cherry"), nullptr);
    EXPECT_EQ(*cloneable->Pool().Sprite("cherry"), "art/toppings/cherry");
    EXPECT_EQ(*cloneable->Pool().Sprite("gummy"), "art/sweets/gummy");
    EXPECT_EQ(*cloneable->Pool().Sprite("star"), "art/toppings/star");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(
        log.CountContaining("PtdCloneable on Canvas/Main/Tray: sprite \"cherry\" is in folder "
                            "\"art/toppings\" and in folder \"art/sweets\"; art/toppings/cherry is used"),
        1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The last copy comes out first, the reference last.
    Send("picker", "star");
    Send("picker", "gummy");
    Send("picker", "cherry");
    // The pool hands out its images last in, first out. The reference went in first, so it is used
    // only when both copies are out.
    EXPECT_EQ(Names(cloneable->Released()), (Strings{"Piece2", "Piece1", "Piece"}));
}

TEST_F(CloningSceneTest, ACloneShowsThePictureTheEventNamesSizedByItsFilter) {
    Load("cloneable");
    auto* cloneable = Get<PtdCloneable>("Tray");
    // The limit applies to the larger side and the other follows: 100 / 60 scales 30 x 60 to 50 x
    // 100.
    Send("picker", "star");  // 30 x 60, larger side set to 100
    ASSERT_EQ(cloneable->Released().size(), 1u);
    Image* star = cloneable->Released()[0].Get();
    EXPECT_TRUE(star->Object().ActiveInHierarchy());
    EXPECT_EQ(star->Sprite(), "art/toppings/star");
    ExpectNear(star->Object().Rect().RectSize(), {50, 100}, "star");
    ExpectNear(star->Object().Rect().AnchoredPosition(), {20, 30}, "where its image sits");
    // Sibling positions count from 0, so the clone has to be the last child of its parent.
    EXPECT_EQ(star->Object().SiblingIndex(), static_cast<int>(Find("Tray/Clones")->ChildCount()) - 1);
    EXPECT_EQ(Events().Count("tray/ev_cloned"), 1);

    // No ratio and no limit: the image keeps the size it has.
    Send("picker_native", "gummy");
    ASSERT_EQ(cloneable->Released().size(), 2u);
    // 60 x 60 is the size copied from the reference, not the native size of the sprite.
    ExpectNear(cloneable->Released()[1]->Object().Rect().RectSize(), {60, 60}, "gummy");
    EXPECT_EQ(cloneable->Released()[1]->Sprite(), "art/sweets/gummy");
}

TEST_F(CloningSceneTest, CloneRequestsAreHandledAlsoWithNoImageLeftAndUndoingLetsOthersSeeTheEvent) {
    Load("cloneable");
    auto* cloneable = Get<PtdCloneable>("Tray");
    // The event id doubles as the name of the sprite to show.
    const BaseSenderEv clone("picker", "star");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cloneable->OnReceiveEvent(clone, EventScope::Global));
    EXPECT_EQ(cloneable->Pool().Available(), 0u);
    // Clearing the recorder makes the count of 0 below speak for the fourth request alone.
    Events().Clear();
    EXPECT_TRUE(cloneable->OnReceiveEvent(clone, EventScope::Global)) << "handled, with nothing left";
    EXPECT_EQ(cloneable->Released().size(), 3u);
    EXPECT_EQ(Events().Count("tray/ev_cloned"), 0);

    // One undo event matching two undo filters takes two clones back, the latest first.
    const BaseSenderEv undo("undo", "ev_undo");
    // Returning false lets other receivers have the undo event too, whereas a clone request is
    // reported as handled.
    EXPECT_FALSE(cloneable->OnReceiveEvent(undo, EventScope::Global));
    // Piece2, Piece1 and Piece were released in that order. Two undos take back Piece and then
    // Piece1, so the first clone is the one left.
    EXPECT_EQ(Names(cloneable->Released()), Strings{"Piece2"});
    // One event is sent for each clone taken back, not one for each undo event received.
    EXPECT_EQ(Events().Count("tray/ev_undone"), 2);
    EXPECT_FALSE(Find("Tray/Piece")->ActiveSelf());
    EXPECT_FALSE(Find("Tray/Clones/Piece1")->ActiveSelf());
    EXPECT_EQ(cloneable->Pool().Available(), 2u);
    // Both filters match again but only one clone is out. The second undo finds an empty list and
    // must do nothing.
    EXPECT_FALSE(cloneable->OnReceiveEvent(undo, EventScope::Global));
    EXPECT_TRUE(cloneable->Released().empty());
    Events().Clear();
    EXPECT_FALSE(cloneable->OnReceiveEvent(undo, EventScope::Global)) << "nothing left to undo";
    EXPECT_EQ(Events().Count("tray/ev_undone"), 0);
    // What was undone comes out again, the most recently returned first.
    Send("picker", "gummy");
    // The images went back as Piece, Piece1, Piece2, so Piece2 is on top of the pool and comes out
    // next.
    EXPECT_EQ(Names(cloneable->Released()), Strings{"Piece2"});
    EXPECT_FALSE(cloneable->OnReceiveEvent(BaseSenderEv("someone", "ev_other"), EventScope::Global));
}

TEST_F(CloningSceneTest, AnUnknownSpriteGivesACloneWithoutAPictureAndOneWarning) {
    Load("cloneable");
    auto* cloneable = Get<PtdCloneable>("Tray");
    // Created after Load, so the warning about the repeated "cherry" does not count here.
    LogCapture log;
    Send("picker_native", "banana");
    ASSERT_EQ(cloneable->Released().size(), 1u);
    // The request still uses up an image from the pool: the clone is released and active, only
    // with an empty sprite.
    EXPECT_EQ(cloneable->Released()[0]->Sprite(), "");
    EXPECT_TRUE(cloneable->Released()[0]->Object().ActiveSelf());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.CountContaining("PtdCloneable on Canvas/Main/Tray: no sprite \"banana\""), 1);
}

// ---- sizing and random positions ----

struct SizeCase {
    const char* name;
    const char* sprite;
    // A ratio multiplies the native size of the sprite; zero or less means that no ratio is set.
    float ratio;
    // With a ratio this is only an upper bound. Without one, the larger side is set to exactly
    // this value, whether that shrinks or enlarges the image. Zero or less means no limit.
    float maxSize;
    Vector2 expected;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class CloneSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Sprites of 200 x 100 ("wide") and 50 x 200 ("tall"); the image starts at 80 x 40.
TEST_P(CloneSizeTest, SizeFollowsRatioAndLimit) {
    const SizeCase& c = GetParam();
    Platform::World world;
    // Registering sizes at run time gives the sprites a native size without any picture files.
    world.Context().Sprites().SetRuntimeSize("t/wide", {200, 100});
    world.Context().Sprites().SetRuntimeSize("t/tall", {50, 200});
    SceneObject* o = world.CreateObject("Clone");
    // The starting size matters in the rows with no ratio and no limit, and in the row with no
    // picture, where it takes the place of a native size.
    o->Rect().SetSizeDelta({80, 40});
    Image* image = o->AddBehaviour<Image>();
    image->SetSprite(c.sprite);
    ClonePool::SizeClone(*image, c.ratio, c.maxSize);
    ExpectNear(o->Rect().RectSize(), c.expected, c.name);
}

// Worked through for the wide sprite: ratio 2 gives 400 x 200, which a limit of 300 cuts to 300 x
// 150 and a limit of 500 leaves alone. With no picture there is no native size, so the 80 x 40 of
// the image is scaled by 100 / 80 to 100 x 50.
INSTANTIATE_TEST_SUITE_P(
    RatioAndLimit, CloneSizeTest,
    ::testing::Values(SizeCase{"NeitherKeepsTheSize", "t/wide", 0, 0, {80, 40}},
                      SizeCase{"NegativeValuesCountAsNone", "t/wide", -1, -5, {80, 40}},
                      SizeCase{"RatioAloneScalesTheNativeSize", "t/wide", 0.5f, 0, {100, 50}},
                      SizeCase{"LimitAloneShrinksTheLargerSide", "t/wide", 0, 100, {100, 50}},
                      SizeCase{"LimitAloneEnlargesTheLargerSide", "t/wide", 0, 400, {400, 200}},
                      SizeCase{"LimitAloneOnATallSprite", "t/tall", 0, 100, {25, 100}},
                      SizeCase{"LimitCapsARatioThatGrewPastIt", "t/wide", 2, 300, {300, 150}},
                      SizeCase{"LimitLeavesARatioBelowIt", "t/wide", 2, 500, {400, 200}},
                      SizeCase{"RatioReachingTheLimitExactly", "t/wide", 1.5f, 300, {300, 150}},
                      SizeCase{"NoPictureKeepsItsSizeBeforeTheLimit", "", 0, 100, {100, 50}}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

struct RandomPosCase {
    float size;
    int bound;  // every draw is an integer a or -a with a < bound (0: always 0)
};
void PrintTo(const RandomPosCase& c, std::ostream* os) {
    *os << "size " << c.size;
}

class RandomPosTest : public ::testing::TestWithParam<RandomPosCase> {};

TEST_P(RandomPosTest, DrawsAWholeNumberWithinHalfTheSizeEitherSide) {
    const RandomPosCase& c = GetParam();
    // The core is created without a scene object, so RandomPos may depend only on its argument and
    // the random source.
    PtdTapCloneableCore core;
    std::set<float> seen;
    // The widest case has whole numbers from -9 to 9, so 400 draws are plenty for both ends to
    // turn up.
    for (int i = 0; i < 400; ++i) {
        const float p = core.RandomPos(c.size);
        EXPECT_EQ(p, std::trunc(p));
        // With a bound of 0 the comparison uses 1, and a whole number smaller than 1 in size can
        // only be 0.
        EXPECT_LT(std::fabs(p), std::max(c.bound, 1));
        seen.insert(p);
    }
    if (c.bound == 0) {
        // A drawn -0.0 does not upset this check, since the set orders it as equal to 0.0 and
        // keeps a single element.
        EXPECT_EQ(seen, std::set<float>{0.0f});
    } else {
        // Both sides and the whole range turn up.
        EXPECT_EQ(seen.count(static_cast<float>(c.bound - 1)), 1u);
        EXPECT_EQ(seen.count(static_cast<float>(1 - c.bound)), 1u);
    }
}

// The bound is half the size with the fraction dropped: 9.9 gives 4.95 and so 4, which allows -3
// to 3, and 20 allows -9 to 9. Sizes below 2, negative ones included, leave just 0.
INSTANTIATE_TEST_SUITE_P(Sizes, RandomPosTest,
                         ::testing::Values(RandomPosCase{0, 0}, RandomPosCase{1, 0}, RandomPosCase{1.99f, 0},
                                           RandomPosCase{-30, 0}, RandomPosCase{2, 1}, RandomPosCase{3, 1},
                                           RandomPosCase{9.9f, 4}, RandomPosCase{20, 10}),
                         [](const ::testing::TestParamInfo<RandomPosCase>& info) {
                             // Multiplying by 100 keeps sizes such as 1 and 1.99 apart once they
                             // are cut to whole numbers, as test names have to be unique.
                             std::string name =
                                 "Size" + std::to_string(static_cast<int>(info.param.size * 100));
                             // A minus sign is not allowed in a test name, so -30 appears as
                             // "SizeM3000".
                             std::replace(name.begin(), name.end(), '-', 'M');
                             return name;
                         });

// ---- PtdTapCloneableCore and PtdTapCloneable ----

TEST_F(CloningSceneTest, ATapPutsTheCloneUnderTheFingerInAnOffsetScaledArea) {
    Load("tap_cloneable");
    auto* core = Get<PtdTapCloneableCore>("Board");
    ASSERT_NE(core, nullptr);
    SceneObject* areaA = Find("Board/AreaA");
    EXPECT_EQ(Get<PtdTapCloneable>("Board/AreaA")->Controller(), core);
    // 1.5 times 0.5. A scale other than 1 makes the test fail if screen and local coordinates are
    // mixed up.
    ASSERT_EQ(areaA->Rect().LossyScale().x, 0.75f) << "1.5 under a canvas drawn at half size";

    // A tap before any picture is chosen places nothing.
    const auto corners = areaA->Rect().WorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right. The point lies 30% across and 70%
    // up, away from the centre, so a clone simply centred in the area would not pass.
    const Vector2 finger{corners[0].x + 0.3f * (corners[2].x - corners[0].x),
                         corners[0].y + 0.7f * (corners[2].y - corners[0].y)};
    Tap(finger);
    EXPECT_TRUE(core->Released().empty());

    Send("picker", "cherry");  // 40 x 20 at its native size
    // Choosing a picture sends its own event and places nothing yet; the clone follows with the
    // tap.
    EXPECT_EQ(Events().Count("board/ev_selected"), 1);
    Tap(finger);
    ASSERT_EQ(core->Released().size(), 1u);
    Image* clone = core->Released()[0].Get();
    SceneObject& o = clone->Object();
    // The clone moves from the pool into the area that was tapped. Its own scale is 1, so it is
    // drawn at the area's scale.
    EXPECT_EQ(o.Parent(), areaA);
    EXPECT_TRUE(o.ActiveInHierarchy());
    EXPECT_EQ(clone->Sprite(), "art/toppings/cherry");
    EXPECT_EQ(o.Rect().LocalScale().x, 1.0f);
    EXPECT_EQ(o.SiblingIndex(), static_cast<int>(areaA->ChildCount()) - 1);
    // On screen: 40 x 20 drawn at 0.75, centred on the finger.
    const auto drawn = o.Rect().WorldCorners();
    // Half of 40 x 20 at 0.75 is 15 x 7.5, which is how far the corners lie from the finger.
    ExpectNear(drawn[0], {finger.x - 15, finger.y - 7.5f}, "bottom left on screen");
    ExpectNear(drawn[2], {finger.x + 15, finger.y + 7.5f}, "top right on screen");
    EXPECT_EQ(Events().Count("board/ev_cloned"), 1);
    // Other images are still in the pool, and this event is due only when the last one goes out.
    EXPECT_EQ(Events().Count("board/ev_all_released"), 0);

    // The board's effect moved to the new clone and plays there, started by the cloned event.
    SceneObject* sparkles = Find("Sparkles");
    ExpectNear(sparkles->Rect().WorldPosition(), o.Rect().WorldPosition(), "the effect sits on the clone");
    EXPECT_TRUE(sparkles->ActiveSelf()) << "started by the cloned event";
}

TEST_F(CloningSceneTest, TapsFillThePoolThenAllReleasedAndUndoIsAlwaysHandled) {
    Load("tap_cloneable");
    auto* core = Get<PtdTapCloneableCore>("Board");
    const Vector2 inB = Find("Board/AreaB")->Rect().WorldPosition();
    // The choice is made once and stays in force, so the three taps below all place the star.
    EXPECT_TRUE(core->OnReceiveEvent(BaseSenderEv("picker", "star"), EventScope::Global));
    for (int i = 0; i < 3; ++i) Tap(inB);
    EXPECT_EQ(Names(core->Released()), (Strings{"Stamp2", "Stamp1", "Stamp"}));
    for (const auto& clone : core->Released()) EXPECT_EQ(clone->Object().Parent(), Find("Board/AreaB"));
    EXPECT_EQ(Events().Count("board/ev_cloned"), 3);
    // Sent once, by the tap that took the last image; the two taps before it send only the cloned
    // event.
    EXPECT_EQ(Events().Count("board/ev_all_released"), 1);
    Tap(inB);
    // The pool is empty, so a further tap adds no clone and takes none of the released ones back.
    EXPECT_EQ(core->Released().size(), 3u) << "no image left";

    const BaseSenderEv undo("undo", "ev_undo");
    // Unlike the PtdCloneable above, this component reports the undo event as handled.
    EXPECT_TRUE(core->OnReceiveEvent(undo, EventScope::Global));
    EXPECT_EQ(Names(core->Released()), (Strings{"Stamp2", "Stamp1"}));
    // An undone clone is hidden but keeps its place under the area; it is not moved back to where
    // the pool made it.
    EXPECT_FALSE(Find("Board/AreaB/Stamp")->ActiveSelf());
    EXPECT_EQ(Events().Count("board/ev_undone"), 1);
    EXPECT_TRUE(core->OnReceiveEvent(undo, EventScope::Global));
    EXPECT_TRUE(core->OnReceiveEvent(undo, EventScope::Global));
    EXPECT_TRUE(core->OnReceiveEvent(undo, EventScope::Global)) << "handled with nothing to undo";
    // Four undo events were sent but three clones were out, so the last one sends nothing.
    EXPECT_EQ(Events().Count("board/ev_undone"), 3);
    EXPECT_FALSE(core->OnReceiveEvent(BaseSenderEv("someone", "ev_other"), EventScope::Global));
}

TEST_F(CloningSceneTest, AnUnknownSpriteClearsTheSelectionUntilAKnownOneArrives) {
    Load("tap_cloneable");
    auto* core = Get<PtdTapCloneableCore>("Board");
    const Vector2 inB = Find("Board/AreaB")->Rect().WorldPosition();
    // A valid choice comes first, so that the null below shows the old selection being cleared and
    // not just never made.
    Send("picker", "star");
    LogCapture log;
    EXPECT_TRUE(core->OnReceiveEvent(BaseSenderEv("picker", "banana"), EventScope::Global));
    EXPECT_EQ(core->SelectedSprite(), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.CountContaining("PtdTapCloneableCore on Canvas/Main/Board: no sprite \"banana\""), 1);
    // Without a selection the tap must not fall back on the star chosen earlier.
    Tap(inB);
    EXPECT_TRUE(core->Released().empty());
    Send("picker", "cherry");
    Tap(inB);
    ASSERT_EQ(core->Released().size(), 1u);
    EXPECT_EQ(core->Released()[0]->Sprite(), "art/toppings/cherry");
}

// Each event places a clone at a random spot of the next area, the cycle starting at a
// random area.
TEST_F(CloningSceneTest, AutomaticPlacementCyclesThroughTheAreasFromARandomOne) {
    std::set<std::string> firstAreas;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding has to come before Load, so that the random draws of each round follow from its
        // seed and a failure can be repeated.
        Platform::Guid::SeedAll(seed);
        Load("tap_cloneable");
        auto* core = Get<PtdTapCloneableCore>("AutoBoard");
        ASSERT_NE(core, nullptr);
        // Six events over three areas make two full rounds, enough to see the cycle pass its end
        // and begin again.
        for (int i = 0; i < 6; ++i) Send("auto_picker", i % 2 ? "star" : "cherry");
        ASSERT_EQ(core->Released().size(), 6u);
        const Strings areas = {"One", "Two", "Three"};
        std::vector<std::string> parents;
        for (const auto& clone : core->Released()) parents.push_back(clone->Object().Parent()->Name());
        const auto first = std::find(areas.begin(), areas.end(), parents[0]);
        ASSERT_NE(first, areas.end());
        const std::size_t start = static_cast<std::size_t>(first - areas.begin());
        // The starting area is read from the first clone, and the rest must follow in order.
        // Starting at "Two", for example, the clones go to Two, Three, One, Two, Three, One.
        for (std::size_t i = 0; i < parents.size(); ++i) EXPECT_EQ(parents[i], areas[(start + i) % 3]) << i;
        firstAreas.insert(parents[0]);
        for (const auto& clone : core->Released()) {
            const Vector2 p = clone->Object().Rect().AnchoredPosition();
            const Vector2 size = clone->Object().Parent()->Rect().RectSize();
            EXPECT_EQ(p.x, std::trunc(p.x));
            // The minimum of 1 is for very small areas: half of a 1 x 1 area is 0.5, while the one
            // whole number allowed there is 0.
            EXPECT_LT(std::fabs(p.x), std::max(1.0f, size.x / 2));
            EXPECT_LT(std::fabs(p.y), std::max(1.0f, size.y / 2));
            if (clone->Object().Parent()->Name() == "Three") ExpectNear(p, {0, 0}, "an area of 1 x 1");
        }
    }
    // Twelve fixed seeds give the same result on every run. If the way random numbers are drawn
    // changes, this check may need more seeds.
    EXPECT_EQ(firstAreas.size(), 3u) << "every area starts a cycle for some seed";
}

// ---- PtdStackCloner ----

TEST_F(CloningSceneTest, TheStackPilesItemsOverATimeAndATapUnpilesTheBottomOne) {
    Load("stack_cloner");
    auto* stack = Get<PtdStackCloner>("Cone/Stack");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->Pool().Made(), 3);
    EXPECT_NE(stack->Gestures(), nullptr);
    EXPECT_EQ(Find("Cone")->GetBehaviour<PtdObject>()->Gestures(), nullptr)
        << "its own handler, not the owner's";

    // choco (100 x 300) matches one filter, vanilla (400 x 100) two: three items.
    EXPECT_FALSE(stack->OnReceiveEvent(BaseSenderEv("picker", "choco"), EventScope::Global));
    EXPECT_FALSE(stack->OnReceiveEvent(BaseSenderEv("picker", "vanilla"), EventScope::Global));
    // Items are listed from the bottom of the pile to the top, in the order they left the pool:
    // one for choco, then two for vanilla.
    ASSERT_EQ(Names(stack->Stacking()), (Strings{"Scoop2", "Scoop1", "Scoop"}));
    const Image* choco = stack->Stacking()[0].Get();
    EXPECT_EQ(choco->Sprite(), "art/creams/choco");
    // Choco at 100 x 300 is scaled by 200 / 300, and vanilla at 400 x 100 by 200 / 400.
    ExpectNear(choco->Object().Rect().RectSize(), {200.0f / 3.0f, 200}, "larger side held to 200");
    ExpectNear(stack->Stacking()[1]->Object().Rect().RectSize(), {200, 50}, "vanilla");
    for (const auto& item : stack->Stacking()) EXPECT_TRUE(item->Object().ActiveInHierarchy());

    // Slots from the container's anchored position (0, -100) upwards, overlapping by 10.
    const float slots[] = {-100, -100 + 200 - 10, -100 + 200 - 10 + 50 - 10};
    // One step is only part of the slide, so the second item has to be on its way, somewhere
    // between 0 and its slot at 90.
    Step(0.1f);
    const float halfway = stack->Stacking()[1]->Object().Rect().AnchoredPosition().y;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, slots[1]);
    // With these two steps 0.3 s have passed, by which time the items must rest exactly in their
    // slots.
    Step(0.1f, 2);
    for (std::size_t i = 0; i < 3; ++i)
        ExpectNear(stack->Stacking()[i]->Object().Rect().AnchoredPosition(), {0, slots[i]}, "slot");

    // A full pool stacks nothing more.
    EXPECT_FALSE(stack->OnReceiveEvent(BaseSenderEv("picker", "choco"), EventScope::Global));
    EXPECT_EQ(stack->Stacking().size(), 3u);

    // A tap on the pile (on the top item, whose object has no handler of its own).
    Tap(stack->Stacking()[2]->Object().Rect().WorldPosition());
    ASSERT_EQ(Names(stack->Stacking()), (Strings{"Scoop1", "Scoop"}));
    EXPECT_FALSE(Find("Cone/Stack/Pile/Scoop2")->ActiveSelf());
    EXPECT_EQ(stack->Pool().Available(), 1u);
    Step(0.1f, 3);
    ExpectNear(stack->Stacking()[0]->Object().Rect().AnchoredPosition(), {0, -100}, "slid down");
    // The lowest item is now a vanilla 50 high, so the next slot is -100 + 50 - 10 = -60.
    ExpectNear(stack->Stacking()[1]->Object().Rect().AnchoredPosition(), {0, -60}, "slid down");
    Send("picker", "choco");
    // The returned image is used again and goes on top of the pile, not back to the bottom place
    // it had before.
    EXPECT_EQ(Names(stack->Stacking()), (Strings{"Scoop1", "Scoop", "Scoop2"}));
}

TEST_F(CloningSceneTest, TheStackIgnoresAnUnknownSpriteWithOneWarning) {
    Load("stack_cloner");
    auto* stack = Get<PtdStackCloner>("Cone/Stack");
    LogCapture log;
    // The result is the same false as for a known sprite, so only the empty pile and the warning
    // show the difference.
    EXPECT_FALSE(stack->OnReceiveEvent(BaseSenderEv("picker", "banana"), EventScope::Global));
    EXPECT_TRUE(stack->Stacking().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.CountContaining("PtdStackCloner on Canvas/Main/Cone/Stack: no sprite \"banana\" in folder "
                                  "\"art/creams\""),
              1);
    // Taps on an empty stack change nothing.
    Tap(Find("Cone/Stack")->Rect().WorldPosition());
    EXPECT_TRUE(stack->Stacking().empty());
}

// ---- bad settings, set up in code ----

enum class Cloner { Cloneable, TapCore, Stack };
struct BadCase {
    const char* name;
    Cloner cloner;
    int count;
    // When false, the cloner is given a null reference image in place of the one made by SetUp.
    bool reference;
    const char* line;  // the one log line, after "<type> on Canvas/Main/Holder: "
    LogLevel level;
    // Size of the pool after scene start, with the reference counted in.
    int made;
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a small scene in code, so that one test body can give each kind of cloner a bad setting
// without a scene file for every case. The cloner itself is added by the test before the
// controller starts.
class BadClonerTest : public ::testing::TestWithParam<BadCase> {
protected:
    void SetUp() override {
        Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        // Screen and canvas are both 1000 x 1000 and the canvas is centred on (500, 500). That
        // puts the centre of Holder there too, which is where the test taps.
        world.SetScreenSize({1000, 1000});
        world.Scenes().SetContentFolder(kFixture);
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddBehaviour<Platform::Canvas>();
        canvas->Rect().SetAnchors({0, 0}, {0, 0});
        canvas->Rect().SetSizeDelta({1000, 1000});
        canvas->Rect().SetAnchoredPosition({500, 500});
        main = world.CreateObject("Main", canvas);
        main->Rect().SetSizeDelta({1000, 1000});
        holder = world.CreateObject("Holder", main);
        holder->Rect().SetSizeDelta({400, 400});
        holder->AddBehaviour<Image>();
        holder->AddBehaviour<PtdObject>();
        // The only child Holder has before the scene starts; the check that no copies were made
        // counts on this.
        SceneObject* ref = world.CreateObject("Ref", holder);
        reference = ref->AddBehaviour<Image>();
        reference->SetSprite("art/cup");
        remote = world.CreateObject("Remote", main);
        remote->AddBehaviour<PtdObject>();
        SceneObject* game = world.CreateObject("Game");
        gc = game->AddBehaviour<PtdGameController>();
        gc->m_screenId = "bad";
        gc->m_mainScreen.Reset(main);
        gc->m_objectRoot = Platform::LayoutRectRef(main);
        gc->m_layerGroup = Platform::LayoutRectRef(main);
    }
    // One filter serves all three kinds of cloner, so the same broadcast reaches whichever one is
    // being tested.
    static CloneableEv AnyFromPicker() {
        CloneableEv filter;
        filter.m_type = EventScope::Global;
        filter.m_senderId = "picker";
        filter.m_compareEvType = ComparisonType::Contain;
        return filter;
    }

    Platform::World world;
    NoEngineStarter starter;
    SceneObject* main = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* remote = nullptr;
    Image* reference = nullptr;
    PtdGameController* gc = nullptr;
};

TEST_P(BadClonerTest, OneLogLineAndTheSceneRunsOn) {
    const BadCase& c = GetParam();
    Image* ref = c.reference ? reference : nullptr;
    const char* type = "";
    // Points at the pool inside the component, so the checks after the switch are the same for all
    // three kinds.
    const ClonePool* pool = nullptr;
    PtdTapCloneable* area = nullptr;
    PtdStackCloner* stack = nullptr;
    switch (c.cloner) {
        case Cloner::Cloneable: {
            auto* cloner = holder->AddBehaviour<PtdCloneable>();
            cloner->m_reference.Reset(ref);
            cloner->m_spriteFolders = {"art/toppings"};
            cloner->m_maxCount = c.count;
            cloner->m_cloneEvs = {AnyFromPicker()};
            pool = &cloner->Pool();
            type = "PtdCloneable";
            break;
        }
        case Cloner::TapCore: {
            auto* cloner = holder->AddBehaviour<PtdTapCloneableCore>();
            area = holder->AddBehaviour<PtdTapCloneable>();
            cloner->m_tapCloneable = {Platform::Handle<PtdTapCloneable>(area)};
            // With automatic placement a request places its clone at once, so the count of
            // available images after three requests holds for this kind too.
            cloner->m_isAutoPlacement = true;
            cloner->m_reference.Reset(ref);
            cloner->m_spriteFolders = {"art/toppings"};
            cloner->m_maxCount = c.count;
            cloner->m_cloneEvs = {AnyFromPicker()};
            pool = &cloner->Pool();
            type = "PtdTapCloneableCore";
            break;
        }
        case Cloner::Stack: {
            stack = holder->AddBehaviour<PtdStackCloner>();
            stack->m_creamRef.Reset(ref);
            stack->m_spriteFolder = "art/toppings";
            stack->m_maxItem = c.count;
            stack->m_cloneEvs = {AnyFromPicker()};
            stack->m_creamContainer = Platform::LayoutRectRef(holder);
            pool = &stack->Pool();
            type = "PtdStackCloner";
            break;
        }
    }
    // Started after the settings are made and before the scene starts, so the one line counted
    // below must come from the start itself.
    LogCapture log;
    gc->StartSceneController(starter);
    gc->Object().AddBehaviour<ControllerTicker>()->controller = gc;
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(c.level), 1);
    EXPECT_EQ(log.CountContaining(std::string(type) + " on Canvas/Main/Holder: " + c.line), 1)
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // The count that was really made: 0 for an unusable setting, and 1000 where more were asked
    // for.
    EXPECT_EQ(pool->Made(), c.made);
    // From here on any new line is a failure, so the bad setting must not be reported again by
    // requests or taps.
    log.Clear();
    // Requests and taps go on without a crash; they place what the pool holds.
    for (int i = 0; i < 3; ++i)
        gc->BroadcastEvent(*remote->GetBehaviour<PtdObject>(), BaseSenderEv("picker", "cherry"));
    // Three requests take three images, so 1000 leaves 997. With an empty pool the difference
    // would be negative, and max keeps it at 0 before the cast to an unsigned type.
    EXPECT_EQ(pool->Available(), static_cast<std::size_t>(std::max(0, c.made - 3)));
    for (int i = 0; i < 3; ++i) {
        // A press and its release each get a step of their own, so the input is seen as separate
        // taps.
        world.Pointers().Down(0, {500, 500});
        world.Step(0.02f);
        world.Pointers().Up(0, {500, 500});
        world.Step(0.02f);
    }
    EXPECT_EQ(log.Lines().size(), 0u);
    if (stack) {
        // Each tap returns one item to the pool, so three taps undo the three requests and the
        // pool is full again, or still empty if nothing was made.
        EXPECT_EQ(pool->Available(), static_cast<std::size_t>(c.made)) << "taps unpiled the stack";
    }
    if (c.made == 0) {
        // The one child is the reference, which stays where it was and keeps its picture.
        EXPECT_EQ(holder->ChildCount(), 1u) << "no copies";
        EXPECT_FALSE(holder->Child(0)->GetBehaviour<Image>()->Sprite().empty());
    }
}

const std::string kOver = std::to_string(Platform::ContentLimits::kMaxClones + 4000);
// A count of zero or less is a warning and gives no clones, while a missing reference or a count
// over the limit is an error. Over the limit the pool is cut to 1000 instead of being refused,
// checked both just above it with 1001 and far above with 5000.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadClonerTest,
    ::testing::Values(
        BadCase{"CloneableCountZero", Cloner::Cloneable, 0, true, "m_maxCount is 0, no clones",
                LogLevel::Warning, 0},
        BadCase{"CloneableCountNegative", Cloner::Cloneable, -3, true, "m_maxCount is -3, no clones",
                LogLevel::Warning, 0},
        BadCase{"CloneableNoReference", Cloner::Cloneable, 3, false, "no reference image, no clones",
                LogLevel::Error, 0},
        BadCase{"CloneableTooMany", Cloner::Cloneable, 5000, true,
                "m_maxCount is 5000, more than the 1000 clones a cloner may make; it makes 1000",
                LogLevel::Error, 1000},
        BadCase{"TapCoreCountZero", Cloner::TapCore, 0, true, "m_maxCount is 0, no clones", LogLevel::Warning,
                0},
        BadCase{"TapCoreCountNegative", Cloner::TapCore, -1, true, "m_maxCount is -1, no clones",
                LogLevel::Warning, 0},
        BadCase{"TapCoreNoReference", Cloner::TapCore, 3, false, "no reference image, no clones",
                LogLevel::Error, 0},
        BadCase{"StackCountZero", Cloner::Stack, 0, true, "m_maxItem is 0, no clones", LogLevel::Warning, 0},
        BadCase{"StackCountNegative", Cloner::Stack, -7, true, "m_maxItem is -7, no clones",
                LogLevel::Warning, 0},
        BadCase{"StackNoReference", Cloner::Stack, 10, false, "no reference image, no clones",
                LogLevel::Error, 0},
        BadCase{"StackTooMany", Cloner::Stack, 1001, true,
                "m_maxItem is 1001, more than the 1000 clones a cloner may make; it makes 1000",
                LogLevel::Error, 1000}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(CloningFolderTest, AnUnknownOrEmptyFolderIsOneWarningNamingTheComponentAndTheFolder) {
    Platform::World world;
    world.Scenes().SetContentFolder(kFixture);
    SceneObject* o = world.CreateObject("Cloner");
    LogCapture log;
    ClonePool pool;
    // The good folder stands between two without sprites, so a failure on the first must not stop
    // the rest from being read.
    const std::string folders[] = {"art/nowhere", "art/toppings", "art/toppings/deeper"};
    // The caller passes in the log prefix, which is why the warnings name the component although
    // the pool writes them.
    pool.LoadSprites(*o, o->LogPrefix("PtdCloneable"), folders);
    EXPECT_EQ(pool.Sprites().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // Equal to the number of warnings, so nothing was logged at any other level.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.CountContaining("PtdCloneable on Cloner: no sprites in folder \"art/nowhere\""), 1);
    EXPECT_EQ(log.CountContaining("PtdCloneable on Cloner: no sprites in folder \"art/toppings/deeper\""), 1);
}

// --check reports a folder the sprite index does not know, and a count past the limit.
TEST(CloningCheckTest, TheContentCheckerReportsUnknownFoldersAndCountsPastTheLimit) {
    Platform::World world;
    Platform::RegisterPlatformTypes(world.Context().Types());
    Velmora::RegisterFrameworkTypes(world.Context().Types());
    std::vector<std::string> problems;
    // As the result is 1 with four problems listed, it cannot be used as a count of problems.
    EXPECT_EQ(Platform::ContentChecker::Run(world.Context(), kFixture / "check", problems), 1);
    // The place of a fault is given as the scene file followed by a path of member names and list
    // positions, both counted from the content folder and from 0.
    const std::string f = "scenes/faults.json: /objects/0/children/0/children/";
    const Strings expected = {
        f + "0/behaviours/1/m_maxCount: 5000 clones is more than the 1000 a cloner may make; it makes 1000",
        f + "0/behaviours/1/m_spriteFolders/1: no sprites in folder \"art/nowhere\" (the sprite index "
            "art/sprites.json lists none there)",
        f + "1/behaviours/1/m_spriteFolders/0: no sprites in folder \"art\" (the sprite index "
            "art/sprites.json "
            "lists none there)",
        f + "2/behaviours/0/m_spriteFolder: no sprites in folder \"art/creams/big\" (the sprite index "
            "art/sprites.json lists none there)",
    };
    // Each line must be found in exactly one problem, so a fault reported twice fails as well as a
    // missing one.
    for (const std::string& line : expected)
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(line) != std::string::npos; }),
                  1)
            << line;
    // Rules out problems beyond the expected ones; on failure the whole list is printed.
    EXPECT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace Velmora::Pretend
