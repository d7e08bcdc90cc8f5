// Bubbles: the pool built from its template, where and how each bubble starts and moves, the
// seeded release intervals, the menu runner, the play-scene path and ClearRecord.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "core/GamePersisters.h"
#include "core/VelEngine.h"
#include "game/Bubble.h"
#include "game/BubbleController.h"
#include "game/BubbleMenu.h"
#include "game/TreatworksTypes.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneLoader.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/persistence/PtdPersister.h"
#include "pretend/persistence/SaveKeys.h"
#include "support/NoEngineStarter.h"

namespace Oakhaven::MenuTesting {
namespace {

using Coralbake::Bubble;
using Coralbake::BubbleController;
using Velmora::Platform::Guid;
using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;
using Velmora::Platform::SceneObject;
using Velmora::Platform::World;

// Floor leaves a whole number as it is, so the exact comparison is meant: -3 passes and 2.5 does
// not.
bool Integral(float v) { return v == std::floor(v); }

// A controller under a canvas with its area, and a template elsewhere in the scene.
class BubblePool : public ::testing::Test {
protected:
    // The types go into the context's registry before a test creates any object. The fixed seed
    // makes the drawn intervals repeat from run to run.
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(world.Context().Types());
        Guid::SeedAll(20240611);
    }
    // The seed outlives the fixture's world, so it is taken back here; otherwise the next test in
    // the process would start on a seeded generator.
    void TearDown() override { Guid::UnseedAll(); }

    // Builds the objects but does not call InitBubbles, so a test can still spoil a reference or
    // add parts to the template first. The holder and the template get positions off zero, so a
    // bubble that merely kept the template's place would fail the checks for y 0. Each call
    // overwrites area, holder and original, which is why the looping tests destroy the scene's
    // objects before they call it again.
    BubbleController& Make(int total, float areaWidth, bool withBubble = true) {
        SceneObject* canvas = world.CreateObject("Canvas");
        area = world.CreateObject("Area", canvas);
        area->Rect().SetSizeDelta({areaWidth, 10});
        holder = world.CreateObject("Bubbles", canvas);
        holder->Rect().SetAnchoredPosition({0, -900});
        original = world.CreateObject("Template", canvas);
        original->Rect().SetAnchoredPosition({123, 456});
        if (withBubble) original->AddBehaviour<Bubble>();
        BubbleController* c = holder->AddBehaviour<BubbleController>();
        c->m_template = original;
        c->m_area = area;
        c->m_total = total;
        return *c;
    }
    static int ActiveCount(const BubbleController& c) {
        int n = 0;
        for (const auto& b : c.Bubbles()) n += b->IsActive() ? 1 : 0;
        return n;
    }

    // The world owns the objects; the three pointers below only refer to what the last Make
    // created, and must not be used after DestroySceneObjects.
    World world;
    SceneObject* area = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* original = nullptr;
};

TEST_F(BubblePool, TheTemplateIsTheFirstBubbleAndCopiesMakeTheRestUnderTheController) {
    // With a total of 1 the template alone is the pool and nothing is copied; with 4 there are
    // three copies besides it.
    for (int total : {1, 4}) {
        SCOPED_TRACE(total);
        BubbleController& c = Make(total, 800);
        c.InitBubbles();
        ASSERT_EQ(c.Bubbles().size(), static_cast<std::size_t>(total));
        // Compares addresses, because a copy of the template in first place would have the same
        // name and position.
        EXPECT_EQ(&c.Bubbles()[0]->Object(), original);
        ASSERT_EQ(holder->ChildCount(), static_cast<std::size_t>(total));
        // Pool index, name and place among the holder's children must agree: entry 2 is called
        // bubble2 and is child 2.
        for (int i = 0; i < total; ++i) {
            const Bubble& b = *c.Bubbles()[static_cast<std::size_t>(i)];
            EXPECT_EQ(b.Object().Name(), "bubble" + std::to_string(i));
            EXPECT_EQ(b.Object().Parent(), holder);
            EXPECT_EQ(holder->Child(static_cast<std::size_t>(i)), &b.Object());
            EXPECT_FALSE(b.IsActive()) << "every bubble waits for its release";
            EXPECT_EQ(b.Object().Rect().AnchoredPosition().y, 0.0f) << "placed for its rise";
            EXPECT_EQ(b.Area(), &area->Rect());
        }
        // Nothing has been released yet, so the lowest waiting bubble is the first.
        EXPECT_EQ(c.GetBubbleIndex(), 0);
        world.DestroySceneObjects();
    }
}

// The holder's children are counted as well as the pool, since a second set of copies could hang
// in the scene without being listed.
TEST_F(BubblePool, ASecondInitKeepsTheOnePool) {
    BubbleController& c = Make(3, 800);
    c.InitBubbles();
    c.InitBubbles();
    EXPECT_EQ(c.Bubbles().size(), 3u);
    EXPECT_EQ(holder->ChildCount(), 3u);
}

TEST_F(BubblePool, ConfigurationFaultsAreReportedOnceAndBuildNoPool) {
    struct Case {
        const char* what;
        bool clearTemplate;
        bool withBubble;
        int total;
        LogLevel level;
        const char* message;
    } cases[] = {
        {"no template", true, true, 3, LogLevel::Error, "BubbleController on Canvas/Bubbles: m_template is not set"},
        {"template without a bubble", false, false, 3, LogLevel::Error,
         "BubbleController on Canvas/Bubbles: m_template Template has no Bubble"},
        {"empty pool", false, true, 0, LogLevel::Warning, "BubbleController on Canvas/Bubbles: m_total is 0"},
    };
    // Each case gets its own log capture and its own scene, so the counts below start from zero
    // every time.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LogCapture log;
        BubbleController& c = Make(k.total, 800, k.withBubble);
        if (k.clearTemplate) c.m_template = nullptr;
        c.InitBubbles();
        c.StartBubbles();
        // Five seconds of frames outlast the longest release interval, 3.9 s, so a release that
        // comes due has to cope with the missing pool and stay quiet about it.
        for (int i = 0; i < 50; ++i) c.UpdateBubbles(0.1f);
        EXPECT_TRUE(c.Bubbles().empty());
        EXPECT_EQ(c.GetBubbleIndex(), -1);
        // The three counts work together: the message came once, nothing else came at its level,
        // and no line of another level was added. A repeat from StartBubbles or from one of the
        // frames would break them.
        EXPECT_EQ(log.CountContaining(k.message), 1);
        EXPECT_EQ(log.Count(k.level), 1);
        EXPECT_EQ(static_cast<int>(log.Lines().size()), 1);
        world.DestroySceneObjects();
    }
}

TEST_F(BubblePool, AMissingAreaIsReportedAndTheBubblesStartAtTheCentre) {
    LogCapture log;
    BubbleController& c = Make(2, 800);
    // Cleared after Make and before InitBubbles, since the area is looked at when the pool is
    // built.
    c.m_area = Velmora::Platform::LayoutRectRef();
    c.InitBubbles();
    EXPECT_EQ(log.CountContaining("BubbleController on Canvas/Bubbles: m_area is not set"), 1);
    for (int i = 0; i < 100; ++i) {
        c.Bubbles()[0]->Reset();
        EXPECT_EQ(c.Bubbles()[0]->Object().Rect().AnchoredPosition().x, 0.0f);
    }
}

TEST_F(BubblePool, EachResetStartsWithinTheAreaWithEveryDrawInItsRange) {
    struct Case {
        float width;
        // Width 5 halves to 2.5, which goes to 2 and leaves 1; width 7 halves to 3.5, which goes
        // to 4 and leaves 3. Width 999 halves to 499.5, goes to 500 and so gives the same 499 as
        // width 1000.
        int widest;  // the largest |x|: (width / 2 to the nearest, halves to even) - 1, or 0
    } cases[] = {{1, 0}, {2, 0}, {3, 1}, {5, 1}, {7, 3}, {1000, 499}, {999, 499}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.width);
        BubbleController& c = Make(1, k.width);
        c.InitBubbles();
        Bubble& b = *c.Bubbles()[0];
        // Gives the depth a known value, so that the check of scale.z shows Reset leaving it
        // alone. Since x and y must stay between 2.0 and 3.9 through thousands of resets, it also
        // shows that they are set anew and not multiplied onto the last scale.
        b.Object().Rect().SetLocalScale({1, 1, 1});
        int widest = 0;
        bool left = false, right = false;
        std::set<int> scales;
        // The checks after the loop need the extremes to turn up, such as 499 or -499 for the
        // width of 1000, and each of the 20 scales. Far fewer draws could miss one although Reset
        // is right.
        for (int i = 0; i < 6000; ++i) {
            b.Reset();
            const auto& rt = b.Object().Rect();
            const float x = rt.AnchoredPosition().x;
            // ASSERT ends the test at the first bad draw; EXPECT could print thousands of the same
            // failure.
            ASSERT_TRUE(Integral(x));
            ASSERT_LE(std::abs(x), static_cast<float>(k.widest));
            widest = std::max(widest, static_cast<int>(std::abs(x)));
            left = left || x < 0;
            right = right || x > 0;
            ASSERT_EQ(rt.AnchoredPosition().y, 0.0f);
            ASSERT_FALSE(b.IsActive());
            ASSERT_TRUE(Integral(b.Speed()));
            ASSERT_GE(b.Speed(), 150.0f);
            ASSERT_LE(b.Speed(), 249.0f);
            ASSERT_TRUE(Integral(b.TargetY()));
            ASSERT_GE(b.TargetY(), 500.0f);
            ASSERT_LE(b.TargetY(), 899.0f);
            // The sideways target is an offset from the start, 10 to 19 units to either side, and
            // is not held to the area: a bubble that starts at 499 may head for 518.
            const float d = b.TargetX() - x;
            ASSERT_GE(std::abs(d), 10.0f);
            ASSERT_LE(std::abs(d), 19.0f);
            ASSERT_GE(std::abs(b.SpeedX()), 5.0f);
            ASSERT_LE(std::abs(b.SpeedX()), 19.0f);
            ASSERT_EQ(d > 0, b.SpeedX() > 0) << "the drift heads for its target";
            const auto scale = rt.LocalScale();
            ASSERT_EQ(scale.x, scale.y);
            ASSERT_EQ(scale.z, 1.0f) << "depth is left alone";
            // Turns the scale into a whole number of tenths above 1, so 2.0 becomes 10 and 3.9
            // becomes 29. Rounding absorbs the float error, and the next check makes sure the
            // scale really lay on such a step.
            const int tenths = static_cast<int>(std::lround((scale.x - 1.0f) * 10.0f));
            ASSERT_NEAR(scale.x, 1.0f + tenths * 0.1f, 1e-5f);
            scales.insert(tenths);
        }
        EXPECT_EQ(widest, k.widest) << "the whole area is used";
        EXPECT_EQ(left, k.widest > 0);
        EXPECT_EQ(right, k.widest > 0);
        // The set is sorted, so its ends are the smallest and largest scale drawn. With 20
        // different values from 10 to 29, no step between them is missing.
        EXPECT_EQ(*scales.begin(), 10) << "scale 2.0";
        EXPECT_EQ(*scales.rbegin(), 29) << "scale 3.9";
        EXPECT_EQ(scales.size(), 20u);
        world.DestroySceneObjects();
    }
}

// Each frame is predicted from the values read just before the update and then compared with what
// the bubble did, so the test needs no knowledge of the numbers drawn.
TEST_F(BubblePool, ARisingBubbleDriftsToEachSidewaysTargetTurnsThereAndWaitsAtItsHeight) {
    BubbleController& c = Make(1, 800);
    c.InitBubbles();
    Bubble& b = *c.Bubbles()[0];
    auto& rt = b.Object().Rect();
    const float dt = 0.05f;
    for (int round = 0; round < 5; ++round) {
        b.Object().SetActive(true);
        int turns = 0;
        bool reset = false;
        // The slowest bubble rises 150 * 0.05 = 7.5 units a frame and needs 120 frames for the
        // greatest height of 899, so 200 frames are enough for any draw.
        for (int frame = 0; frame < 200 && !reset; ++frame) {
            const auto before = rt.AnchoredPosition();
            const float speed = b.Speed(), speedX = b.SpeedX(), target = b.TargetX(), top = b.TargetY();
            b.UpdateBubble(dt);
            const auto after = rt.AnchoredPosition();
            // Reaching the height is checked first, because the reset draws a new x and a new
            // target; the sideways prediction would mean nothing in that frame, hence the break.
            if (before.y + speed * dt >= top) {
                reset = true;
                EXPECT_FALSE(b.IsActive());
                EXPECT_EQ(after.y, 0.0f);
                break;
            }
            EXPECT_FLOAT_EQ(after.y, before.y + speed * dt);
            const float step = speedX * dt;
            // Only a step beyond the target counts as passing; landing exactly on it does not. At
            // x 90.3 with target 90 and a step of -0.5 the bubble would come to 89.8, so it is put
            // at 90 and gets a new target.
            const bool passes = step <= 0 ? target > before.x + step : target < before.x + step;
            if (passes) {
                ++turns;
                EXPECT_EQ(after.x, target) << "it turns exactly at its target";
                EXPECT_GE(std::abs(b.TargetX() - target), 10.0f) << "the next target is measured from there";
                EXPECT_LE(std::abs(b.TargetX() - target), 19.0f);
            } else {
                EXPECT_FLOAT_EQ(after.x, before.x + step);
                EXPECT_EQ(b.TargetX(), target);
            }
        }
        EXPECT_TRUE(reset) << "it reached its height";
        EXPECT_GT(turns, 0) << "it wobbled on the way";
    }
}

TEST_F(BubblePool, AWaitingBubbleDoesNotMove) {
    BubbleController& c = Make(1, 800);
    c.InitBubbles();
    Bubble& b = *c.Bubbles()[0];
    const auto before = b.Object().Rect().AnchoredPosition();
    const float target = b.TargetX();
    // Ten seconds in all: a bubble that was up would have risen at least 1500 units, so an update
    // that ignored the waiting state could not go unnoticed.
    for (int i = 0; i < 20; ++i) b.UpdateBubble(0.5f);
    EXPECT_EQ(b.Object().Rect().AnchoredPosition(), before);
    EXPECT_EQ(b.TargetX(), target);
}

TEST_F(BubblePool, ReachingTheTopInTheFrameOfATurnResetsAfterTheTurn) {
    // An area 2 wide starts every bubble at x 0; a turn after the reset would move it off 0.
    BubbleController& c = Make(1, 2);
    c.InitBubbles();
    Bubble& b = *c.Bubbles()[0];
    for (int i = 0; i < 50; ++i) {
        b.Object().SetActive(true);
        // The least rise passes the greatest height, 899, and the least drift passes the farthest
        // target, 19 units off, so each round has both a turn and a reset whatever was drawn.
        b.UpdateBubble(10.0f);  // at least 1500 up and 50 sideways: both in one frame
        ASSERT_FALSE(b.IsActive());
        ASSERT_EQ(b.Object().Rect().AnchoredPosition(), (Velmora::Platform::Vector2{0, 0}));
        // The new target must be measured from the fresh start at 0. One left over from the turn
        // would be measured from a point 10 to 19 units out, and could lie anywhere from 0 to 38
        // away.
        ASSERT_GE(std::abs(b.TargetX()), 10.0f);
        ASSERT_LE(std::abs(b.TargetX()), 19.0f);
    }
}

TEST_F(BubblePool, AReleaseShowsTheLowestWaitingBubbleAndNothingWhenAllAreUp) {
    BubbleController& c = Make(3, 800);
    c.InitBubbles();
    for (int expected : {0, 1, 2}) {
        EXPECT_EQ(c.GetBubbleIndex(), expected);
        c.ShowBubble();
        EXPECT_TRUE(c.Bubbles()[static_cast<std::size_t>(expected)]->IsActive());
    }
    EXPECT_EQ(c.GetBubbleIndex(), -1);
    c.ShowBubble();
    EXPECT_EQ(ActiveCount(c), 3);
    // Puts the middle bubble back to waiting, so the next release has to pick index 1 although
    // bubbles on both sides of it are still up.
    c.Bubbles()[1]->Reset();
    EXPECT_EQ(c.GetBubbleIndex(), 1);
    c.ShowBubble();
    EXPECT_EQ(ActiveCount(c), 3);
}

TEST_F(BubblePool, WithAPoolOfOneAReleaseWhileItRisesDoesNothing) {
    BubbleController& c = Make(1, 800);
    c.InitBubbles();
    c.ShowBubble();
    Bubble& b = *c.Bubbles()[0];
    // Half a second lifts it by 75 to 124.5 units, well below the least height of 500, so it is
    // certainly still rising when the second release comes.
    b.UpdateBubble(0.5f);
    const auto midway = b.Object().Rect().AnchoredPosition();
    c.ShowBubble();
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(b.Object().Rect().AnchoredPosition(), midway) << "a release does not restart it";
    EXPECT_EQ(holder->ChildCount(), 1u);
}

// The release intervals of one controller run, read whenever a release has just set a new timer.
std::vector<int> ReleaseTenths(std::uint64_t seed, int releases, int& firstTenths) {
    // Seeded before the world exists, so the whole run follows from the seed. The generator is
    // left seeded on return, and the caller has to unseed it.
    Guid::SeedAll(seed);
    World world;
    Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
    Oakhaven::Treatworks::RegisterTreatworksTypes(world.Context().Types());
    SceneObject* holder = world.CreateObject("Bubbles");
    SceneObject* area = world.CreateObject("Area");
    area->Rect().SetSizeDelta({800, 10});
    SceneObject* original = world.CreateObject("Bubble", holder);
    original->AddBehaviour<Bubble>();
    BubbleController* c = holder->AddBehaviour<BubbleController>();
    c->m_template = original;
    c->m_area = area;
    c->m_total = 8;
    c->InitBubbles();
    c->StartBubbles();
    // Adds both parts of the timer to get the whole interval in tenths of a second. When the
    // current time is 0 the other part is the interval itself, so 0.3 s gives 3.
    auto tenths = [c] {
        const auto& t = c->ReleaseTimer();
        return static_cast<int>(std::lround((t.GetCurrentTime() + t.GetDeltaTime()) * 10.0f));
    };
    firstTenths = tenths();
    std::vector<int> out;
    int frames = 0;
    // The frame limit, 10000 s of play, ends the loop if the timer never fires; the caller then
    // sees too short a list. With releases at 0 the loop does not run and only firstTenths is
    // filled in.
    for (int frame = 0; frame < 200000 && static_cast<int>(out.size()) < releases; ++frame) {
        c->UpdateBubbles(0.05f);
        ++frames;
        // A current time of exactly 0 after an update marks a timer that has just been set anew,
        // which happens at a release.
        if (c->ReleaseTimer().GetCurrentTime() == 0.0f) {
            const int k = tenths();
            // The previous interval was waited out in full (within one frame).
            if (!out.empty()) {
                // An interval of 0.3 s must take 6 or 7 frames of 0.05 s; the 1e-4 allows for
                // float error. The wait before the first release is not checked here, as out is
                // still empty then.
                EXPECT_GE(frames * 0.05f, out.back() * 0.1f - 1e-4f);
                EXPECT_LE(frames * 0.05f, out.back() * 0.1f + 0.05f + 1e-4f);
            }
            out.push_back(k);
            frames = 0;
        }
    }
    return out;
}

TEST(BubbleRelease, IntervalsAreWholeTenthsFromTheSeededGenerator) {
    int first = 0;
    const std::vector<int> a = ReleaseTenths(7, 400, first);
    ASSERT_EQ(a.size(), 400u);
    // The first wait is drawn from a shorter range than the later ones: 0.1 to 0.3 s against 0.2
    // to 3.9 s.
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 3);
    for (int k : a) {
        EXPECT_GE(k, 2);
        EXPECT_LE(k, 39);
    }
    // Both ends of the range have to occur, so a range cut short by one tenth at either end fails
    // as surely as one that is too wide.
    EXPECT_EQ(*std::min_element(a.begin(), a.end()), 2);
    EXPECT_EQ(*std::max_element(a.begin(), a.end()), 39);

    int firstAgain = 0, firstOther = 0;
    EXPECT_EQ(ReleaseTenths(7, 400, firstAgain), a) << "the same seed, the same run";
    EXPECT_EQ(firstAgain, first);
    EXPECT_NE(ReleaseTenths(8, 400, firstOther), a);
    std::set<int> firsts;
    // Asks for no releases, so each run costs just the setup and the reading of its first
    // interval.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        int f = 0;
        ReleaseTenths(seed, 0, f);
        firsts.insert(f);
    }
    EXPECT_EQ(firsts, (std::set<int>{1, 2, 3})) << "the first release comes after 0.1 to 0.3 s";
    // This test has no fixture to do it, and the runs above leave the generator seeded.
    Guid::UnseedAll();
}

TEST_F(BubblePool, OverALongRunNoMoreThanThePoolIsUpAndEveryBubbleStartsInsideTheArea) {
    BubbleController& c = Make(5, 600);
    c.InitBubbles();
    c.StartBubbles();
    int most = 0;
    // Holds the state after the previous frame, so that a bubble can be caught in the very frame
    // of its release. Later on it may drift past the area's edge, so its place is checked in that
    // frame alone.
    std::vector<bool> wasActive(5, false);
    for (int frame = 0; frame < 60 * 120; ++frame) {
        c.UpdateBubbles(1.0f / 60.0f);
        const int up = ActiveCount(c);
        ASSERT_LE(up, 5);
        most = std::max(most, up);
        for (std::size_t i = 0; i < 5; ++i) {
            const Bubble& b = *c.Bubbles()[i];
            if (b.IsActive() && !wasActive[i]) {
                // Released this frame and moved once since.
                ASSERT_LE(std::abs(b.Object().Rect().AnchoredPosition().x), 299.0f + 1.0f);
            }
            wasActive[i] = b.IsActive();
        }
    }
    // The upper bound alone would also hold for a pool that never releases; this shows that the
    // limit was really reached.
    EXPECT_EQ(most, 5) << "two minutes fill the pool now and then";
}

TEST_F(BubblePool, TheComponentUpdateHonoursTheActiveFlagAndTheMenuRunnerDoesNot) {
    BubbleController& c = Make(3, 600);
    SceneObject* runnerObject = world.CreateObject("Runner");
    auto* runner = runnerObject->AddBehaviour<Coralbake::BubbleMenu>();
    // The test calls neither InitBubbles nor StartBubbles itself: the runner does so for the
    // controllers in its list.
    runner->m_bubbles.emplace_back(&c);
    Velmora::Testing::NoEngineStarter starter;
    runner->InitSceneController(starter);
    runner->StartSceneController(starter);
    c.SetIsActive(false);
    // The same ten seconds are run twice, first through the component with the flag off, then
    // through the runner. That order matters, because the bubbles the runner releases would spoil
    // the count of 0.
    for (int i = 0; i < 100; ++i) c.UpdateComponent(0.1f);
    EXPECT_EQ(ActiveCount(c), 0);
    for (int i = 0; i < 100; ++i) runner->UpdateSceneController(0.1f);
    EXPECT_GT(ActiveCount(c), 0);
}

// ---- limits: a pool is made at scene start, so its size is what the scene asks of memory ----

TEST_F(BubblePool, APoolOfTwoBillionInASceneFileIsALoadErrorAtItsFieldAndHoldsTheLimit) {
    Velmora::Platform::SceneLoader loader(world,
                                          std::filesystem::path(VELMORA_FIXTURES_DIR) / "bubbles_limits");
    loader.SetLogErrors(false);
    std::vector<std::string> errors;
    auto roots = loader.LoadFile("scenes/huge_pool.json", errors);
    // Compares the whole list, so a further error fails the test as well. The path in the message
    // leads to the field itself, and the value is brought down to 1000 instead of the load being
    // refused.
    EXPECT_EQ(errors, std::vector<std::string>{
                          "bubbles_limits/scenes/huge_pool.json: /objects/0/children/1/behaviours/0/m_total: "
                          "2000000000 bubbles is more than the 1000 a pool may hold; it holds 1000"});
    ASSERT_EQ(roots.size(), 1u);
    // Loading only returns the roots; the world takes ownership of this one here, and the object
    // is reached through the returned pointer from then on.
    SceneObject* canvas = world.Attach(std::move(roots[0]));
    auto* controller = canvas->Find("Bubbles")->GetBehaviour<BubbleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->m_total, 1000);
    // Capture starts after the load, so it sees only what building the pool logs.
    LogCapture log;
    controller->InitBubbles();
    EXPECT_EQ(controller->Bubbles().size(), 1000u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "reported once, when the file was read";
}

TEST_F(BubblePool, APoolSetUpInCodeMeetsTheSameLimits) {
    struct Case {
        const char* what;
        int total;
        int templateChildren;  // objects under the template: each bubble is a copy of all of them
        std::size_t pool;
        const char* message;
    } cases[] = {
        {"too many bubbles", 5000, 0, 1000,
         "BubbleController on Canvas/Bubbles: m_total is 5000, more than the 1000 a pool may hold; it holds "
         "1000"},
        // 3 copies of 60001 objects pass 100000: only the template itself fits.
        {"bubbles too large together", 3, 60000, 1,
         "BubbleController on Canvas/Bubbles: 3 bubbles of 60001 objects each would make more than 100000 "
         "objects; the pool holds 1"},
        {"at the limit", 1000, 99, 1000, nullptr},
    };
    // In the second case even two bubbles would make 120002 objects. In the last one the template
    // and its 99 parts are 100 objects, and 1000 of them make exactly 100000, which is still
    // allowed and passes without a message.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BubbleController& c = Make(k.total, 800);
        // The parts are added before InitBubbles, because the size of one bubble is worked out
        // from the template at that moment.
        for (int i = 0; i < k.templateChildren; ++i) world.CreateObject("Part", original);
        LogCapture log;
        c.InitBubbles();
        EXPECT_EQ(c.Bubbles().size(), k.pool);
        EXPECT_EQ(holder->ChildCount(), k.pool);
        // The reduced size is written back to m_total, so the field and the pool agree afterwards.
        EXPECT_EQ(c.m_total, static_cast<int>(k.pool));
        if (k.message) {
            EXPECT_EQ(log.CountContaining(k.message), 1);
            EXPECT_EQ(static_cast<int>(log.Lines().size()), 1);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
        world.DestroySceneObjects();
    }
}

class BubbleScenes : public MenuFixture {};

TEST_F(BubbleScenes, TheMenuRunnerBuildsStartsAndStepsEachOfItsControllers) {
    LogCapture log;
    Load("bubbles");
    // The first frame builds the pools; the bad third entry is reported, and the two good
    // controllers before it must work all the same.
    world.Step(kDt);
    EXPECT_EQ(log.CountContaining("BubbleMenu on Runner: m_bubbles/2 is not a BubbleController"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    auto& low = *Find("Canvas/Low").GetBehaviour<BubbleController>();
    auto& high = *Find("Canvas/High").GetBehaviour<BubbleController>();
    EXPECT_EQ(low.Bubbles().size(), 5u);
    ASSERT_EQ(high.Bubbles().size(), 2u);
    EXPECT_EQ(Find("Canvas/High/bubble0").GetBehaviour<Bubble>(), high.Bubbles()[0].Get())
        << "the template moved under its controller";
    EXPECT_EQ(world.FindByPath("Canvas/Spare"), nullptr);
    bool lowRose = false, highRose = false;
    // A bubble may already have been released in the first frame.
    std::vector<bool> wasUp;
    // A bubble already up at this point has drifted for an unknown time, so it must not be taken
    // for one released in the loop.
    for (const auto& b : high.Bubbles()) wasUp.push_back(b->IsActive());
    for (int i = 0; i < 80; ++i) {
        world.Step(kDt);
        for (const auto& b : low.Bubbles()) lowRose = lowRose || b->IsActive();
        for (std::size_t k = 0; k < high.Bubbles().size(); ++k) {
            const Bubble& b = *high.Bubbles()[k];
            highRose = highRose || b.IsActive();
            // The narrow area (5 wide) starts them within one unit of the centre; one frame of
            // drift (at most 19 units a second) has passed since the release.
            if (b.IsActive() && !wasUp[k]) {
                ASSERT_LE(std::abs(b.Object().Rect().AnchoredPosition().x), 1.0f + 19.0f * kDt);
            }
            wasUp[k] = b.IsActive();
        }
    }
    EXPECT_TRUE(lowRose);
    EXPECT_TRUE(highRose);
    // The bad entry is met when the runner starts and must not be reported again in the 80 frames
    // since.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "nothing is reported again";
}

TEST_F(BubbleScenes, InAPlaySceneTheObjectRunsTheControllerUntilAnEventSwitchesItOff) {
    Load("play");
    world.Step(kDt);
    auto& fizz = *Find("Canvas/Main/Fizz").GetBehaviour<BubbleController>();
    ASSERT_EQ(fizz.Bubbles().size(), 4u);
    int released = 0;
    for (int i = 0; i < 80; ++i) {
        world.Step(kDt);
        // Adds up the bubbles that are up in each frame, so one long rise counts many times; only
        // whether the sum is above 0 matters.
        for (const auto& b : fizz.Bubbles()) released += b->IsActive() ? 1 : 0;
    }
    EXPECT_GT(released, 0);

    auto* gc = Find("Game").GetBehaviour<Velmora::Pretend::PtdGameController>();
    auto* tester = Find("Canvas/Main/Tester").GetBehaviour<Velmora::Pretend::PtdObject>();
    // The event must switch the controller itself off, which is checked before the positions are
    // taken; otherwise standing bubbles would prove little.
    gc->BroadcastEvent(*tester, Velmora::Pretend::BaseSenderEv("tester", "ev_still"));
    ASSERT_FALSE(fizz.IsActive());
    std::vector<Velmora::Platform::Vector2> frozen;
    for (const auto& b : fizz.Bubbles()) frozen.push_back(b->Object().Rect().AnchoredPosition());
    Steps(40);
    for (std::size_t i = 0; i < frozen.size(); ++i)
        EXPECT_EQ(fizz.Bubbles()[i]->Object().Rect().AnchoredPosition(), frozen[i]) << "nothing moves while off";
}

TEST_F(BubbleScenes, ClearRecordEmptiesOnlyTheTemporaryRecordOnItsEvent) {
    Load("play");
    world.Step(kDt);
    auto* persisters = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Serialization::GamePersisters>();
    auto* store = persisters->GetPersister<Velmora::Pretend::PtdPersister>();
    // One pair goes into each of the three records, so a count of 1 or 0 tells which of them was
    // emptied.
    store->GetTemp().InsertPair(Velmora::Pretend::KVData("layer", "cherry"));
    store->GetRecord().InsertPair(Velmora::Pretend::KVData("made", 3));
    store->GetProcessedRecord().InsertPair(Velmora::Pretend::KVData("done", 1));

    auto* gc = Find("Game").GetBehaviour<Velmora::Pretend::PtdGameController>();
    auto* tester = Find("Canvas/Main/Tester").GetBehaviour<Velmora::Pretend::PtdObject>();
    // The clearing case comes last, since the two before it expect the pair to be there still. The
    // same object broadcasts all three events, so it is the sender name carried in the event that
    // has to match, together with the event name.
    struct Case {
        const char* sender;
        const char* event;
        bool clears;
    } cases[] = {{"tester", "ev_other", false}, {"someone", "ev_clear", false}, {"tester", "ev_clear", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        gc->BroadcastEvent(*tester, Velmora::Pretend::BaseSenderEv(c.sender, c.event));
        EXPECT_EQ(store->GetTemp().Count(), c.clears ? 0 : 1);
    }
    EXPECT_EQ(store->GetTemp().id, Velmora::Pretend::SaveKeys::Temp) << "a new empty record of the same name";
    EXPECT_EQ(store->GetRecord().Count(), 1);
    EXPECT_EQ(store->GetProcessedRecord().Count(), 1);
}

}  // namespace
}  // namespace Oakhaven::MenuTesting
