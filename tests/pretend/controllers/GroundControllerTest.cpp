// The ground controller: released objects fall, land on the first ground they touch, settle
// and are reported; a collision hit stops them where they are; the canvas bottom catches
// whatever has no ground below it.
#include <gtest/gtest.h>

#include <memory>

#include "PlayScene.h"
#include "platform/Log.h"
#include "pretend/controllers/PtdCollisionController.h"
#include "pretend/controllers/PtdGroundController.h"

namespace Velmora::Pretend {
namespace {

using Testing::CountingGround;
using Testing::EventRecorder;
using Testing::PlayScene;
using Testing::ReportWatcher;
using Testing::Trigger;

// Holds one scene for the ordinary tests. The helpers that take a PlayScene are static so that a
// table test can build a new scene for each case and still use them.
class GroundControllerTest : public ::testing::Test {
protected:
    // A 100 by 100 object with a gravity component.
    static PtdGravityable* Faller(const char* name, Platform::Vector2 pos, PlayScene& s) {
        return s.Gravity(s.Object(name, pos, {100, 100}));
    }
    PtdGravityable* Faller(const char* name, Platform::Vector2 pos) { return Faller(name, pos, scene); }
    // The position is the centre: a ground at -200 and 40 high has its top at -180. The returned
    // ground counts in grounded how often it has caught something.
    CountingGround* Ground(const char* name, Platform::Vector2 pos, Platform::Vector2 size) {
        return scene.Ground<CountingGround>(scene.Object(name, pos, size));
    }
    // Call it once the objects are in place. The game controller owns the watcher; the returned
    // pointer only reads what was reported.
    static ReportWatcher* Start(PlayScene& s) {
        s.Start();
        auto watcher = std::make_unique<ReportWatcher>();
        ReportWatcher* w = watcher.get();
        s.gc->AddController(std::move(watcher));
        return w;
    }
    void Start() { reports = Start(scene); }
    static Platform::SceneObject* Of(PtdGravityable* g) { return &g->Object(); }
    // The height of the object's centre; for a Faller the bottom edge lies 50 lower.
    static float Y(PtdGravityable* g) { return g->Object().Rect().AnchoredPosition().y; }
    // Frames until the first processed report, at most limit; -1 when none came.
    static int FramesUntilReported(PlayScene& s, ReportWatcher* w, int limit = 600) {
        // The frame runs before the list is looked at, so a report that was there before the call
        // gives 1, not 0. The default limit of 600 is ten seconds at 60 frames a second.
        for (int i = 1; i <= limit; ++i) {
            s.Frame();
            if (!w->processed.empty()) return i;
        }
        return -1;
    }
    int FramesUntilReported(int limit = 600) { return FramesUntilReported(scene, reports, limit); }
    PtdGroundController* Grounds() { return scene.Controller<PtdGroundController>(); }

    PlayScene scene;
    ReportWatcher* reports = nullptr;
};

TEST_F(GroundControllerTest, AReleasedObjectLandsOnTheFirstGroundItTouchesAndIsReported) {
    PtdGravityable* g = Faller("Topping", {0, 300});
    // Both grounds have their top at -180, so the topping reaches them on the same frame and only
    // the order in which they are asked decides.
    CountingGround* first = Ground("Shelf", {0, -200}, {400, 40});
    CountingGround* second = Ground("Counter", {0, -200}, {800, 40});
    Start();
    scene.Release(Of(g));
    EXPECT_TRUE(g->ShouldFall());
    EXPECT_TRUE(g->Owner()->IsInAction()) << "marked busy at release";
    g->Owner()->SetIsInAction(false);  // as the draggable does right after
    ASSERT_EQ(Grounds()->Gravityables().size(), 1u);

    ASSERT_GT(FramesUntilReported(), 0);
    EXPECT_EQ(first->grounded, 1);
    EXPECT_EQ(second->grounded, 0) << "touched as well, but not asked once the first answered";
    EXPECT_FALSE(g->ShouldFall());
    EXPECT_FALSE(g->Owner()->IsInAction());
    ASSERT_EQ(reports->processed.size(), 1u);
    EXPECT_EQ(reports->processed[0], static_cast<IComponent*>(g));
    // Its bottom went past the shelf's top (-180) on the landing frame, by less than a step.
    EXPECT_LE(Y(g) - 50, -180.0f);
    // A falling object moves in whole steps and may sink into the ground before the touch is seen;
    // 25 is the allowance for one step.
    EXPECT_GT(Y(g) - 50, -180.0f - 25.0f);

    // At rest it stays listed and still.
    EXPECT_EQ(Grounds()->Gravityables().size(), 1u);
    // Compared exactly afterwards: an object at rest must not creep by even a fraction.
    const float rest = Y(g);
    scene.Frames(10);
    EXPECT_EQ(Y(g), rest);
    EXPECT_EQ(first->grounded, 1) << "not tested at rest";
    EXPECT_EQ(reports->processed.size(), 1u);
}

TEST_F(GroundControllerTest, TheCanvasBottomCatchesWhatHasNoGroundBelow) {
    // Canvas bottom at -960: a 100-high object rests with its bottom 10 above, centre at -900.
    struct Case {
        const char* what;
        float startY;
        bool groundAside;
    } cases[] = {
        {"from the middle", 0, false},
        {"from high up", 850, false},
        {"near the top edge, which is no ground", 905, false},
        {"a ground off to the side does not help", 300, true},
        {"released already inside the gap", -905, false},
        {"released below the canvas", -1100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s;
        PtdGravityable* g = Faller("Topping", {0, c.startY}, s);
        CountingGround* aside = nullptr;
        // The ground spans 350 to 450 across and the topping -50 to 50, so they never meet.
        if (c.groundAside) aside = s.Ground<CountingGround>(s.Object("Aside", {400, -500}, {100, 40}));
        ReportWatcher* w = Start(s);
        s.Drop(Of(g));
        s.Frame();
        // The two starts below -900 are exempt, because they are already past the resting height
        // and may land on the very first frame.
        EXPECT_TRUE(c.startY < -900 || !g->BeganLanded()) << "falls first";
        const int frames = FramesUntilReported(s, w);
        ASSERT_GT(frames, 0) << "never came to rest";
        // The bottom rests at -960 + 10 = -950 and half the height is 50, hence -900. The start at
        // -1100 ends there too, so the object is lifted up to the resting height, not just halted.
        EXPECT_FLOAT_EQ(Y(g), -900.0f);
        EXPECT_FALSE(g->Owner()->IsInAction());
        if (aside) {
            EXPECT_EQ(aside->grounded, 0);
        }
        s.Frames(30);
        EXPECT_FLOAT_EQ(Y(g), -900.0f);
        EXPECT_EQ(w->processed.size(), 1u);
    }
}

// Needs no started scene, since the test is a static function of the rect alone. The comparison is
// strict: a centre at -900 puts the bottom at -950, which does not count, while -900.5 does. At a
// height of 1930 the bottom is at -965 even with the object centred.
TEST(GroundControllerBottomTest, TheBottomTestMatchesTheOutOfHeightMeasure) {
    PlayScene s;
    Platform::SceneObject* o = s.world.CreateObject("Box", s.main);
    struct Case {
        float y;
        float height;
        bool reached;
    } cases[] = {
        {-900, 100, false},  // bottom exactly 10 above the canvas bottom
        {-900.5f, 100, true}, {0, 100, false}, {905, 100, false},  // the top edge is not the bottom
        {-2000, 100, true},   {0, 1930, true},                     // taller than the canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        o->Rect().SetAnchoredPosition({0, c.y});
        o->Rect().SetSizeDelta({100, c.height});
        EXPECT_EQ(PtdGroundController::ReachedCanvasBottom(o->Rect()), c.reached);
        // Where the gravity component's own test sees the object out on the lower side too.
        if (c.y < 10) {
            // The case at 905 is kept out because its top edge, at 955, is within 10 of the canvas
            // top, and this measure looks at the upper side as well.
            EXPECT_EQ(LayoutRectExt::IsOutOfHeight(o->Rect(), {0, -10}), c.reached);
        }
    }
}

TEST_F(GroundControllerTest, ACollisionHitStopsTheFallInMidAir) {
    PtdGravityable* g = Faller("Topping", {0, 300});
    CountingGround* counter = Ground("Counter", {0, -800}, {1080, 40});
    // The cup spans -150 to -50, well above the counter's top at -780, so the topping meets it
    // first.
    Platform::SceneObject* cup = scene.Object("Cup", {0, -100}, {200, 100});
    scene.Collider(Of(g), "topping", {Trigger("topping", "cup", "ev_in_cup")});
    scene.Collider(cup, "cup");
    auto* cupLog = cup->AddBehaviour<EventRecorder>();
    Start();
    scene.Drop(Of(g));
    EXPECT_EQ(scene.Controller<PtdCollisionController>()->CollisionTasks().size(), 1u);
    int frames = 0;
    while (cupLog->heard.empty() && frames++ < 200) scene.Frame();
    ASSERT_EQ(cupLog->Count("ev_in_cup", EventScope::Internal), 1);
    EXPECT_FALSE(g->ShouldFall());
    EXPECT_EQ(counter->grounded, 0) << "never touched a ground";
    EXPECT_TRUE(Grounds()->Gravityables().empty()) << "dropped by the hit";
    EXPECT_TRUE(scene.Controller<PtdCollisionController>()->CollisionTasks().empty());
    // The hit was reported by the collision controller; the ground controller reports nothing.
    ASSERT_EQ(reports->processed.size(), 1u);
    // Tells the two possible reporters apart: the reported component is a collider, not the
    // gravity component.
    EXPECT_NE(dynamic_cast<ICollider*>(reports->processed[0]), nullptr);
    const float where = Y(g);
    EXPECT_GT(where, -800.0f);
    scene.Frames(20);
    EXPECT_EQ(Y(g), where);
    EXPECT_EQ(reports->processed.size(), 1u);
}

TEST_F(GroundControllerTest, ALandingEndsTheObjectsCollisionTask) {
    PtdGravityable* g = Faller("Topping", {0, 300});
    Ground("Counter", {0, -200}, {1080, 40});
    // Lies below the counter, so the topping cannot reach it and only the landing can end the
    // collision task.
    Platform::SceneObject* far = scene.Object("FarCup", {0, -700}, {200, 100});
    scene.Collider(Of(g), "topping", {Trigger("topping", "cup", "ev_in_cup")});
    scene.Collider(far, "cup");
    Start();
    scene.Drop(Of(g));
    ASSERT_EQ(scene.Controller<PtdCollisionController>()->CollisionTasks().size(), 1u);
    ASSERT_GT(FramesUntilReported(), 0);
    EXPECT_TRUE(scene.Controller<PtdCollisionController>()->CollisionTasks().empty());
}

TEST_F(GroundControllerTest, ReleasesThatStartNoFall) {
    Platform::SceneObject* plain = scene.Object("Plain", {0, 300}, {100, 100});
    Start();
    // Capturing before the release also shows that an object without a gravity component is passed
    // over without a warning.
    Platform::LogCapture log;
    scene.Release(plain);
    EXPECT_FALSE(scene.Ptd(plain)->IsInAction()) << "nothing to fall: not marked busy";
    EXPECT_TRUE(Grounds()->Gravityables().empty());
    scene.Frames(5);
    EXPECT_EQ(plain->Rect().AnchoredPosition().y, 300.0f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GroundControllerTest, AReleaseDuringSettlingStartsAFreshFall) {
    PtdGravityable* g = Faller("Topping", {0, 900});
    Ground("Counter", {0, -700}, {1080, 40});
    Start();
    scene.Drop(Of(g));
    // Long enough a fall to land fast enough to bounce.
    while (!g->BeganLanded()) scene.Frame();
    // Speed is positive downwards, so a negative value means the object is rising from the bounce.
    ASSERT_LT(g->Speed(), 0.0f) << "bouncing back up";
    // Caught and let go again while busy settling.
    g->Owner()->SetIsInAction(true);
    Of(g)->Rect().SetAnchoredPosition({0, 0});
    // Released while still marked busy: the restart must not depend on the object being idle.
    scene.Release(Of(g));
    g->Owner()->SetIsInAction(false);
    EXPECT_FALSE(g->BeganLanded());
    // The speed of a fall just begun, so nothing of the bounce is carried over.
    EXPECT_EQ(g->Speed(), 120.0f);
    EXPECT_EQ(Grounds()->Gravityables().size(), 1u) << "listed once";
    ASSERT_GT(FramesUntilReported(), 0);
    // One report for two landings: the settling that was broken off never reports.
    EXPECT_EQ(reports->processed.size(), 1u);
    // The counter's top is at -680, so an object 100 high standing on it has its centre at -630
    // or, having sunk in a little, lower.
    EXPECT_LE(Y(g), -630.0f);
}

TEST_F(GroundControllerTest, PickingUpAFallingObjectStopsItsFall) {
    PtdGravityable* g = Faller("Topping", {0, 300});
    Ground("Counter", {0, -800}, {1080, 40});
    Start();
    scene.Drop(Of(g));
    // A few frames of falling first, so that the grab has a moving object to stop.
    scene.Frames(3);
    scene.Grab(Of(g));
    EXPECT_FALSE(g->ShouldFall());
    EXPECT_TRUE(Grounds()->Gravityables().empty());
    const float held = Y(g);
    scene.Frames(30);
    EXPECT_EQ(Y(g), held) << "does not slide down under the finger";
    EXPECT_TRUE(reports->processed.empty());
    // Being picked up takes the object off the list only until its next release, which starts a
    // new fall to the counter.
    scene.Drop(Of(g));
    EXPECT_GT(FramesUntilReported(), 0);
}

TEST_F(GroundControllerTest, AProcessedReportFromElsewhereStopsTheFallWithoutAReport) {
    PtdGravityable* g = Faller("Topping", {0, 300});
    Start();
    scene.Drop(Of(g));
    scene.Frames(2);
    // Calls the game controller directly, as if another part had finished with the object. The
    // watcher hears this call too, which accounts for the one report expected below; the ground
    // controller must add none while dropping the object.
    scene.gc->OnComponentProcessed(nullptr, *g);
    EXPECT_FALSE(g->ShouldFall());
    EXPECT_TRUE(Grounds()->Gravityables().empty());
    ASSERT_EQ(reports->processed.size(), 1u) << "only the direct report itself";
    const float where = Y(g);
    scene.Frames(10);
    EXPECT_EQ(Y(g), where);
}

}  // namespace
}  // namespace Velmora::Pretend
