// The scoop driven by real pointer input through the gesture handler on the scenes of
// tests/fixtures/scoop: tubs on a shelf and a cone on a counter, both off centre, so only
// rectangles summed up to the root meet where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/OTWScoop.h"
#include "game/TreatworksTypes.h"
#include "platform/ContentChecker.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "support/EventRecorder.h"
#include "support/FixtureSceneTest.h"

namespace Oakhaven::Treatworks {
namespace {

using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;
using Velmora::Platform::Vector2;
using Strings = std::vector<std::string>;

// Where the scoop's head meets the fixture's areas, in Main's space (screen = (500, 500) + p).
const Vector2 kCherry{-420, 300};     // the cherry tub only
const Vector2 kCherryToo{-390, 300};  // still the cherry tub only, a little further
const Vector2 kBothTubs{-250, 300};   // where the cherry and lime tubs overlap
const Vector2 kMango{300, 300};
const Vector2 kCone{0, -300};
// Clear of the tubs and the cone, so a drag can leave an area and come back to it.
const Vector2 kAway{0, 0};

class ScoopTest : public Velmora::Testing::FixtureSceneTest {
protected:
    ScoopTest() : FixtureSceneTest("scoop") {}

    void SetUp() override {
        FixtureSceneTest::SetUp();
        RegisterTreatworksTypes(m_context.Types());
    }

    OTWScoop* Scoop(const std::string& name = "Scoop") const { return Comp<OTWScoop>(name); }
    Vector2 ScoopPos(const std::string& name) const {
        return Find("Canvas/Main/" + name)->Rect().AnchoredPosition();
    }

    // One drag of the scoop from where it is through each point, then let go.
    void Drag(const std::vector<Vector2>& points, const std::string& name = "Scoop") {
        auto& pointers = m_world->Pointers();
        // Grabs the scoop at its own position; adding (500, 500) turns Main's space into screen
        // coordinates.
        Vector2 pointer = ScoopPos(name) + Vector2{500, 500};
        pointers.Down(0, pointer);
        // Press, moves and release each get a frame of their own, so the gesture handler sees them
        // one after another.
        Step();
        pointer += Vector2{30, 0};  // past the drag thresholds; the scoop has not moved yet
        pointers.Move(0, pointer);
        Step();
        for (Vector2 p : points) {
            // The scoop follows the pointer's movement, so the pointer moves by the distance the
            // scoop still has to go, read afresh for each point. A scoop at (0, 0) has its pointer
            // at (530, 500) by now; for kCherry that becomes (110, 800), and the 30 units of the
            // start stay as a constant offset.
            pointer += p - ScoopPos(name);
            pointers.Move(0, pointer);
            Step();
        }
        pointers.Up(0, pointer);
        Step();
    }

    // What the scoops said, in order.
    std::string Said() const {
        // Joins the event ids with single spaces and leaves out other senders. The scoops of a
        // scene share the id "scoop", so their events land in one string.
        std::string out;
        for (const auto& h : Heard().heard)
            if (h.senderId == "scoop") out += (out.empty() ? "" : " ") + h.eventId;
        return out;
    }
};

struct DragCase {
    const char* name;
    // Each inner list is one drag from press to release. The scoop, its position and its count
    // carry over from one drag to the next.
    std::vector<std::vector<Vector2>> drags;
    const char* said;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class ScoopDragTest : public ScoopTest, public ::testing::WithParamInterface<DragCase> {};

// Compares the whole string, so an extra event, a missing one or a wrong order fails alike.
TEST_P(ScoopDragTest, SaysWhatItScoopsAndPours) {
    Open("scoop");
    for (const auto& drag : GetParam().drags) Drag(drag);
    EXPECT_EQ(Said(), GetParam().said);
}

// The number in ev_scoop and ev_pour is the count of finished pours plus one. The third pour also
// says ev_scoop_done, and after it a drag over tubs and cone says nothing but ev_scoop_end, which
// ends every drag here. Over both tubs at once the scoop speaks for each of them with the same
// number, yet one pour empties it. While it is held, further tubs are passed in silence.
INSTANTIATE_TEST_SUITE_P(
    Drags, ScoopDragTest,
    ::testing::Values(
        DragCase{"ThreePoursThenDoneThenNothing",
                 {{kCherry, kCone}, {kMango, kCone}, {kCherry, kCone}, {kMango, kCone, kCherry, kCone}},
                 "ev_scoop1 ev_scoop_from_TubCherry ev_pour1 ev_scoop_end "
                 "ev_scoop2 ev_scoop_from_TubMango ev_pour2 ev_scoop_end "
                 "ev_scoop3 ev_scoop_from_TubCherry ev_pour3 ev_scoop_done ev_scoop_end "
                 "ev_scoop_end"},
        DragCase{"PourAreaWithoutAScoopDoesNothing",
                 {{kCone}, {kCone, kAway, kCone}},
                 "ev_scoop_end ev_scoop_end"},
        DragCase{"OverlappingTubsEachRaiseBoth",
                 {{kBothTubs, kCone}},
                 "ev_scoop1 ev_scoop_from_TubCherry ev_scoop1 ev_scoop_from_TubLime ev_pour1 ev_scoop_end"},
        DragCase{"AHeldScoopPassesOverTubsAndStaysOverTheTub",
                 {{kCherry, kCherryToo, kMango, kCone}},
                 "ev_scoop1 ev_scoop_from_TubCherry ev_pour1 ev_scoop_end"},
        DragCase{"AScoopIsKeptBetweenDrags",
                 {{kCherry}, {kCone}},
                 "ev_scoop1 ev_scoop_from_TubCherry ev_scoop_end ev_pour1 ev_scoop_end"},
        DragCase{"TheLastTubOfTheListCounts",
                 {{kMango, kAway}, {kCone}},
                 "ev_scoop1 ev_scoop_from_TubMango ev_scoop_end ev_pour1 ev_scoop_end"}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(ScoopTest, CountsPoursAndHoldsTheScoopBetweenThem) {
    // Starts before Open, so that messages logged while the scene loads are counted too.
    LogCapture log;
    Open("scoop");
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    OTWScoop* scoop = Scoop();
    ASSERT_NE(scoop, nullptr);
    // The drag ends without a pour: the scoop stays loaded and the counter stays at 0 until the
    // cone is reached in the next drag.
    Drag({kCherry});
    EXPECT_TRUE(scoop->IsScooping());
    EXPECT_EQ(scoop->Counter(), 0);
    Drag({kCone});
    EXPECT_FALSE(scoop->IsScooping());
    EXPECT_EQ(scoop->Counter(), 1);
}

TEST_F(ScoopTest, ASingleTubIgnoresTheList) {
    Open("single");
    ASSERT_EQ(Scoop()->Tubs().size(), 1u);
    Drag({kCherry, kCone});
    EXPECT_EQ(Said(), "ev_scoop_end") << "the cherry tub is in the list, which is not used";
    Drag({kMango, kCone});
    // The record was not cleared, so the first ev_scoop_end still comes from the drag over the
    // cherry tub.
    EXPECT_EQ(Said(), "ev_scoop_end ev_scoop1 ev_scoop_from_TubMango ev_pour1 ev_scoop_end");
}

// Three misconfigured scoops share one scene. Their problems are logged while it opens, and the
// totals are compared again after playing to show that no frame or drag repeats them.
TEST_F(ScoopTest, BadSettingsAreReportedOnceAndTheSceneKeepsRunning) {
    LogCapture log;
    Open("bad");
    EXPECT_EQ(
        log.CountContaining("OTWScoop on Canvas/Main/ScoopZero: m_maxCount is 0; the scoop never scoops"), 1);
    EXPECT_EQ(
        log.CountContaining("OTWScoop on Canvas/Main/ScoopHole: m_scoopAreas/0 names no tub; it is skipped"),
        1);
    EXPECT_EQ(log.CountContaining("OTWScoop on Canvas/Main/ScoopNoArea: no m_myArea"), 1);
    EXPECT_EQ(log.CountContaining("OTWScoop on Canvas/Main/ScoopNoArea: no m_pourArea"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    // A scoop allowed no pours never scoops; one without its areas does nothing but end drags.
    Drag({kCherry, kCone}, "ScoopZero");
    Drag({kCherry, kCone}, "ScoopNoArea");
    // One ev_scoop_end for each of the two drags; neither the tub nor the cone added anything.
    EXPECT_EQ(Said(), "ev_scoop_end ev_scoop_end");
    EXPECT_FALSE(Comp<OTWScoop>("ScoopZero")->IsScooping());
    // The tub after the empty entry still works.
    Heard().Clear();
    Drag({kCherry, kCone}, "ScoopHole");
    EXPECT_EQ(Said(), "ev_scoop1 ev_scoop_from_TubCherry ev_pour1 ev_scoop_end");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "nothing more is reported while playing";
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Runs without a fixture and opens no scene for play, so it registers the platform, framework and
// game types and the recorder itself before the checker reads the files.
TEST(ScoopCheckTest, TheContentCheckerReportsWhatTheSceneFileShows) {
    Velmora::Platform::World world;
    Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
    Velmora::RegisterFrameworkTypes(world.Context().Types());
    RegisterTreatworksTypes(world.Context().Types());
    world.Context().Types().Register<Velmora::Testing::EventRecorder>("TestEventLog");
    Strings problems;
    EXPECT_EQ(Velmora::Platform::ContentChecker::Run(
                  world.Context(), std::filesystem::path(VELMORA_FIXTURES_DIR) / "scoop", problems),
              1);
    // The common start of the expected lines: the file and the path down to the list of children
    // that holds the scoops. The number added next is the scoop's place in that list.
    const std::string main = "scoop/scenes/bad.json: /objects/1/children/0/children/";
    const Strings expected = {
        main + "4/behaviours/2/type: OTWScoop m_maxCount is 0: the scoop never scoops",
        main + "5/behaviours/2/type: OTWScoop m_scoopAreas/0 names no tub",
        main + "6/behaviours/2/type: OTWScoop has no m_myArea: the scoop can neither scoop nor pour",
        main + "6/behaviours/2/type: OTWScoop has no m_pourArea: a scoop is never poured",
    };
    // The order of the report is left open: each expected line must occur exactly once, and the
    // equal total afterwards rules out any other problem. As all four lines name bad.json, the
    // folder's other scenes must report none.
    for (const std::string& line : expected)
        EXPECT_EQ(std::count(problems.begin(), problems.end(), line), 1) << line;
    EXPECT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace Oakhaven::Treatworks
