// Collision tasks: which colliders a release makes candidates of, in which order, and how a
// task is tested frame by frame until its first hit.
#include <gtest/gtest.h>

#include "../controllers/PlayScene.h"
#include "platform/Log.h"
#include "pretend/controllers/PtdCollisionController.h"
#include "pretend/controllers/PtdGroundController.h"

namespace Velmora::Pretend {
namespace {

using Testing::EventRecorder;
using Testing::PlayScene;
using Testing::Trigger;

// Keeps the task's own order and repeats the id of a repeated entry, so comparing the result
// checks the testing order and the number of entries per target, not just membership.
std::vector<std::string> CandidateIds(const CollisionTask& task) {
    std::vector<std::string> ids;
    for (const auto& h : task.CheckedColliders()) ids.push_back(h->Owner()->ObjectId());
    return ids;
}

class CollisionTaskTest : public ::testing::Test {
protected:
    PtdCollisionController* Collision() { return scene.Controller<PtdCollisionController>(); }
    // The size check is an EXPECT because a fatal ASSERT cannot be used in a function that returns
    // a value. It does not stop front(), so a release must have created a task before this is
    // called. Read the reference before running frames that can end the task.
    const CollisionTask& OnlyTask() {
        EXPECT_EQ(Collision()->CollisionTasks().size(), 1u);
        return *Collision()->CollisionTasks().front();
    }
    PlayScene scene;
};

TEST_F(CollisionTaskTest, NearCandidatesComeFirstWithinOneHundredUnits) {
    auto* dropped = scene.Object("Dropped", {0, 0}, {100, 100});
    // Registered far first: the near one is still tested first.
    auto* far = scene.Object("Far", {0, -300}, {100, 100});
    auto* near = scene.Object("Near", {0, -60}, {100, 100});
    auto* alsoNear = scene.Object("AlsoNear", {30, 90}, {100, 100});  // distance ~94.9
    auto* edge = scene.Object("Edge", {0, 100}, {100, 100});          // exactly 100: not near
    // Collider creation order decides the scan order. Far is appended, Near goes in front of it,
    // AlsoNear goes in front of Near, and Edge at exactly 100 is appended again. Dropped is in the
    // loop too, but its own collider must not show up as a candidate.
    for (auto* o : {dropped, far, near, alsoNear, edge}) scene.Collider(o, o->Name());
    scene.Start();
    scene.Release(dropped);
    // Each near one goes in front of those found before it.
    EXPECT_EQ(CandidateIds(OnlyTask()), (std::vector<std::string>{"AlsoNear", "Near", "Far", "Edge"}));
}

// Two objects share a column when the horizontal distance of their centres is at most the sum of
// their half widths; height is ignored. With the dropped object 100 wide, x 100 against 50 + 50 is
// in, 100.5 is out, -75 against 50 + 25 is in, and the wide one at 400 against 50 + 350 just
// touches and is in.
TEST_F(CollisionTaskTest, OnlyTheVerticalColumnDecides) {
    struct Case {
        const char* what;
        Platform::Vector2 pos;
        Platform::Vector2 size;
        bool candidate;
    } cases[] = {
        {"straight below, far away", {0, -900}, {100, 100}, true},
        {"straight above", {0, 800}, {100, 100}, true},
        {"edges touch on the right", {100, -500}, {100, 100}, true},
        {"edges touch on the left", {-75, 300}, {50, 50}, true},
        {"just clear on the right", {100.5f, -500}, {100, 100}, false},
        {"level but off to the side", {300, 0}, {100, 100}, false},
        {"wide and off centre", {400, -200}, {700, 20}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s;
        auto* dropped = s.Object("Dropped", {0, 0}, {100, 100});
        auto* other = s.Object("Other", c.pos, c.size);
        s.Collider(dropped, "dropped");
        s.Collider(other, "other");
        s.Start();
        s.Release(dropped);
        auto* collision = s.Controller<PtdCollisionController>();
        // A release makes a task even when no candidate is found, so this holds for the negative
        // cases too.
        ASSERT_EQ(collision->CollisionTasks().size(), 1u);
        EXPECT_EQ(collision->CollisionTasks().front()->CheckedColliders().size(), c.candidate ? 1u : 0u);
    }
}

// The candidate list is fixed at the release. Aside is then 400 to the side, while the half widths
// add up to 100, so it stays off the list. After the move it overlaps completely and the trigger
// names both areas, so a task that looked for candidates again would be heard in the log.
TEST_F(CollisionTaskTest, ACandidateOutsideTheColumnIsNeverTestedWhereverItGoes) {
    auto* dropped = scene.Object("Dropped", {0, 0}, {100, 100});
    auto* aside = scene.Object("Aside", {400, 0}, {100, 100});
    scene.Collider(dropped, "dropped", {Trigger("dropped", "aside", "ev_hit")});
    scene.Collider(aside, "aside");
    auto* log = aside->AddBehaviour<EventRecorder>();
    scene.Start();
    scene.Drop(dropped);
    // Moving it onto the dropped object later does not make it a candidate.
    aside->Rect().SetAnchoredPosition({0, 0});
    scene.Frames(5);
    EXPECT_TRUE(log->heard.empty());
    EXPECT_EQ(Collision()->CollisionTasks().size(), 1u) << "no hit: the task waits for a processed report";
}

TEST_F(CollisionTaskTest, TargetsAreTheActiveOwnCollidersAndEachAddsItsCandidates) {
    auto* dropped = scene.Object("Dropped", {0, 0}, {100, 100});
    auto* below = scene.Object("Below", {0, -500}, {100, 100});
    auto* first = scene.Collider(dropped, "a");
    auto* second = scene.Collider(dropped, "b");
    auto* off = scene.Collider(dropped, "c");
    // Switched off before the release, which is when targets are picked. If it counted, there
    // would be three targets and Below would be listed three times instead of twice.
    off->m_isInactive = true;
    scene.Collider(below, "below");
    scene.Start();
    scene.Release(dropped);
    const CollisionTask& task = OnlyTask();
    ASSERT_EQ(task.Targets().size(), 2u);
    EXPECT_EQ(task.Targets()[0].Get(), first);
    EXPECT_EQ(task.Targets()[1].Get(), second);
    // One entry per target that has it in its column; never the object's own colliders.
    EXPECT_EQ(CandidateIds(task), (std::vector<std::string>{"Below", "Below"}));
}

TEST_F(CollisionTaskTest, AReleaseWithoutActiveCollidersWaitsForItsProcessedReport) {
    auto* dropped = scene.Object("Dropped", {0, 0}, {100, 100});
    auto* below = scene.Object("Below", {0, 0}, {100, 100});
    // The two objects coincide and the trigger names both areas, so with an active collider the
    // first frame would fire ev_hit. Switched off, it leaves the task without targets, and frames
    // alone cannot finish it.
    scene.Collider(dropped, "dropped", {Trigger("dropped", "below", "ev_hit")})->m_isInactive = true;
    scene.Collider(below, "below");
    auto* log = below->AddBehaviour<EventRecorder>();
    scene.Start();
    scene.Drop(dropped);
    EXPECT_TRUE(OnlyTask().Targets().empty());
    scene.Frames(3);
    EXPECT_TRUE(log->heard.empty());
    ASSERT_EQ(Collision()->CollisionTasks().size(), 1u);
    // The ground controller's landing report, say.
    scene.gc->OnComponentProcessed(scene.Controller<PtdGroundController>(),
                                   *scene.Ptd(dropped)->ComponentSystem().Components().front());
    EXPECT_TRUE(Collision()->CollisionTasks().empty());
}

TEST_F(CollisionTaskTest, TheFirstOverlapFiresTheReleasedSidesTriggerOnce) {
    struct Case {
        const char* what;
        bool droppedHangsOnCup;  // false: unrelated objects
        EventScope cupScope;
    } cases[] = {{"unrelated objects", false, EventScope::Global},
                 {"dropped object hanging on the cup", true, EventScope::Sibling}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s;
        auto* cup = s.Object("Cup", {0, -200}, {200, 200});
        auto* dropped = s.Object("Dropped", {0, 0}, {100, 100}, c.droppedHangsOnCup ? cup : nullptr);
        // Places the dropped object's centre at y on the canvas.
        auto place = [&](float y) {
            // An object hanging on the cup is placed relative to the cup's centre at -200, so
            // canvas height -50 is stored as 150 there and as -50 for a free object. Both cases
            // then share the same numbers: at -50 the bottom edge is at -100, level with the cup's
            // top, and touching counts as an overlap.
            dropped->Rect().SetAnchoredPosition({0, c.droppedHangsOnCup ? y + 200 : y});
        };
        place(200);
        s.Collider(dropped, "topping", {Trigger("topping", "cup_body", "ev_in_cup")});
        s.Collider(cup, "cup_body");
        auto* droppedLog = dropped->AddBehaviour<EventRecorder>();
        auto* cupLog = cup->AddBehaviour<EventRecorder>();
        s.Start();
        s.Drop(dropped);
        s.Frames(3);
        EXPECT_TRUE(cupLog->heard.empty()) << "no overlap yet";
        place(-49);  // bottom at -99, cup top at -100: apart
        s.Frame();
        EXPECT_TRUE(cupLog->heard.empty());
        place(-50);  // edges touch
        s.Frame();
        // The side opposite the trigger hears the event twice: once as Internal and once by the
        // wider scope, which is Sibling when the dropped object hangs on the cup and Global
        // otherwise. The released side hears just the Internal one, so the sizes 2 and 1 below
        // rule out extra deliveries.
        EXPECT_EQ(cupLog->Count("ev_in_cup", EventScope::Internal), 1);
        EXPECT_EQ(cupLog->Count("ev_in_cup", c.cupScope), 1);
        ASSERT_EQ(cupLog->heard.size(), 2u);
        ASSERT_TRUE(cupLog->heard[0].collision);
        EXPECT_EQ(cupLog->heard[0].colliderArea, "topping");
        EXPECT_EQ(cupLog->heard[0].otherArea, "cup_body");
        EXPECT_EQ(droppedLog->Count("ev_in_cup", EventScope::Internal), 1);
        EXPECT_EQ(droppedLog->heard.size(), 1u);
        EXPECT_TRUE(s.Controller<PtdCollisionController>()->CollisionTasks().empty());
        s.Frames(3);
        EXPECT_EQ(cupLog->heard.size(), 2u) << "the task ended with its hit";
    }
}

TEST_F(CollisionTaskTest, TheOtherSidesTriggersMustNameTheReleasedArea) {
    struct Case {
        const char* what;
        CollisionData trigger;
        bool fires;
    } cases[] = {
        {"released area first", Trigger("topping", "cup_body", "ev_caught"), true},
        {"its own area first", Trigger("cup_body", "topping", "ev_caught"), false},
        {"pattern rules apply",
         Trigger("TOP", "body", "ev_caught", ComparisonType::StartsWith, ComparisonType::EndsWith), false},
        {"pattern rules apply, matching",
         Trigger("top", "body", "ev_caught", ComparisonType::StartsWith, ComparisonType::EndsWith), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayScene s;
        auto* dropped = s.Object("Dropped", {0, 0}, {100, 100});
        auto* cup = s.Object("Cup", {0, -50}, {200, 200});
        // This trigger names an area that is not in the scene, which leaves the cup's trigger as
        // the sole possible source of an event. The cup trigger's first id is still compared with
        // the released area, so naming the cup's own area first fails. TOP fails because
        // StartsWith, unlike Match, respects letter case.
        s.Collider(dropped, "topping", {Trigger("topping", "elsewhere", "ev_other")});
        s.Collider(cup, "cup_body", {c.trigger});
        auto* droppedLog = dropped->AddBehaviour<EventRecorder>();
        s.Start();
        s.Drop(dropped);
        s.Frame();
        // The catching side's trigger sends from the cup: the dropped object is its opposite.
        EXPECT_EQ(droppedLog->Count("ev_caught", EventScope::Internal), c.fires ? 1 : 0);
        EXPECT_EQ(droppedLog->Count("ev_caught", EventScope::Global), c.fires ? 1 : 0);
        EXPECT_EQ(droppedLog->Count("ev_other", EventScope::Internal), 0);
        EXPECT_EQ(s.Controller<PtdCollisionController>()->CollisionTasks().empty(), c.fires);
    }
}

TEST_F(CollisionTaskTest, ObjectsOnTheSameParentNeverCollide) {
    auto* tray = scene.Object("Tray", {0, -400}, {600, 200});
    // Positions are in tray coordinates, so A and B both sit at height -400 and overlap by half
    // their width. Their shared parent is what keeps the matching trigger from firing.
    auto* a = scene.Object("A", {0, 0}, {100, 100}, tray);
    auto* b = scene.Object("B", {50, 0}, {100, 100}, tray);
    auto* loose = scene.Object("Loose", {0, -350}, {100, 100});
    scene.Collider(a, "a", {Trigger("a", "b", "ev_ab")});
    scene.Collider(b, "b");
    // Loose spans -400 to -300 and A spans -450 to -350, so they overlap from the start. Dropping
    // A still fires nothing here, because this trigger expects loose as the released area.
    scene.Collider(loose, "loose", {Trigger("loose", "a", "ev_loose")});
    auto* log = a->AddBehaviour<EventRecorder>();
    scene.Start();
    scene.Drop(a);
    scene.Frames(3);
    EXPECT_EQ(log->heard.size(), 0u);
    // A free object is not on the tray: the same overlap test fires for it.
    scene.Drop(loose);
    scene.Frame();
    EXPECT_EQ(log->Count("ev_loose", EventScope::Internal), 1);
}

TEST_F(CollisionTaskTest, ABusyReleasedObjectIsSkippedUntilLetGo) {
    auto* dropped = scene.Object("Dropped", {0, 0}, {100, 100});
    auto* cup = scene.Object("Cup", {0, 0}, {100, 100});
    scene.Collider(dropped, "topping", {Trigger("topping", "cup", "ev_hit")});
    scene.Collider(cup, "cup");
    auto* log = cup->AddBehaviour<EventRecorder>();
    scene.Start();
    Platform::LogCapture lines;
    // Released while still marked busy (as during a drag, before the draggable clears it).
    scene.Ptd(dropped)->SetIsInAction(true);
    scene.Release(dropped);
    scene.Frames(10);
    EXPECT_TRUE(log->heard.empty());
    scene.Ptd(dropped)->SetIsInAction(false);
    // The task was kept through the busy frames, and the objects have overlapped from the
    // beginning, so one frame after the flag is cleared is enough.
    scene.Frame();
    EXPECT_EQ(log->Count("ev_hit", EventScope::Internal), 1);
    EXPECT_TRUE(lines.Lines().empty());
}

TEST_F(CollisionTaskTest, ASecondReleaseAddsATaskAndAHitEndsThemAll) {
    auto* dropped = scene.Object("Dropped", {0, 300}, {100, 100});
    auto* cup = scene.Object("Cup", {0, -300}, {100, 100});
    scene.Collider(dropped, "topping", {Trigger("topping", "cup", "ev_hit")});
    scene.Collider(cup, "cup");
    auto* log = cup->AddBehaviour<EventRecorder>();
    scene.Start();
    scene.Drop(dropped);
    scene.Frame();
    scene.Drop(dropped);
    EXPECT_EQ(Collision()->CollisionTasks().size(), 2u);
    // Both tasks list the cup and can now see the same overlap. Tasks that ended separately would
    // count two events, so the first hit has to remove the other task as well.
    dropped->Rect().SetAnchoredPosition({0, -300});
    scene.Frames(3);
    EXPECT_EQ(log->Count("ev_hit", EventScope::Internal), 1) << "one drop, one event";
    EXPECT_TRUE(Collision()->CollisionTasks().empty());
}

TEST_F(CollisionTaskTest, InactiveCandidatesAndMissingAreasAreSkippedQuietly) {
    auto* dropped = scene.Object("Dropped", {0, 0}, {100, 100});
    auto* cup = scene.Object("Cup", {0, 0}, {100, 100});
    auto* hidden = scene.Object("Hidden", {0, 0}, {100, 100});
    // The empty Contain pattern matches any other area, so an area tested by mistake would take
    // the hit and appear as otherArea in place of hidden.
    scene.Collider(dropped, "topping",
                   {Trigger("topping", "", "ev_hit", ComparisonType::Match, ComparisonType::Contain)});
    auto* cupCollider = scene.Collider(cup, "cup");
    cupCollider->m_isInactive = true;
    // A hidden scene object still collides while its collider is active; its first area has
    // lost its rectangle and is passed over.
    auto* hiddenCollider = scene.Collider(hidden, "hidden");
    ColliderData gone;
    gone.m_id = "gone";
    // Inserted in front so that the area without a rectangle is reached before the usable one; the
    // search has to go on past it.
    hiddenCollider->m_colliders.insert(hiddenCollider->m_colliders.begin(), gone);
    hidden->SetActive(false);
    auto* log = dropped->AddBehaviour<EventRecorder>();
    scene.Start();
    scene.Drop(dropped);
    scene.Frame();
    ASSERT_EQ(log->heard.size(), 1u);
    EXPECT_EQ(log->heard[0].otherArea, "hidden");
}

TEST_F(CollisionTaskTest, ATriggerWithAnEmptyEventStillEndsTheTask) {
    auto* dropped = scene.Object("Dropped", {0, 0}, {100, 100});
    auto* cup = scene.Object("Cup", {0, 0}, {100, 100});
    CollisionData silent = Trigger("topping", "cup", "");
    // The overlap and the matching ids end the task, not the delivery of an event, so the task
    // list becomes empty although the cup heard nothing.
    silent.m_senderEv = BaseSenderEv();
    scene.Collider(dropped, "topping", {silent});
    scene.Collider(cup, "cup");
    auto* log = cup->AddBehaviour<EventRecorder>();
    scene.Start();
    scene.Drop(dropped);
    scene.Frame();
    EXPECT_TRUE(log->heard.empty());
    EXPECT_TRUE(Collision()->CollisionTasks().empty());
}

}  // namespace
}  // namespace Velmora::Pretend
