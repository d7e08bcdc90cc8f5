// The destroyer swallows the released object of a matching collision; the destruction
// controller brings it back through its respawnable component.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "PlayScene.h"
#include "platform/Log.h"
#include "pretend/PtdDestroyer.h"
#include "pretend/controllers/PtdDestructionController.h"
#include "tween/TweenScale.h"

namespace Velmora::Pretend {
namespace {

using Testing::EventRecorder;
using Testing::PlayScene;
using Testing::ReinitCounter;
using Testing::ReportWatcher;
using Testing::Trigger;

// Builds one destroyer entry listening for eventId in the given scope. The anchor is a fraction of
// the destroyer's size measured from its centre, so {0, 0.25} on the 200-high bin means 50 above
// the centre. Leaving out tweenId selects the default shrink animation.
DestroyerEv Swallow(EventScope scope, const char* eventId, Platform::Vector2 anchor = {0, 0},
                    const char* tweenId = "") {
    DestroyerEv f;
    f.m_type = scope;
    f.m_eventId = eventId;
    f.m_senderId = "";
    f.m_compareSenderType = ComparisonType::Contain;
    f.m_anchorFromCenter = anchor;
    f.m_destroyTweenId = tweenId;
    // The same closing event goes into each entry, so the number of "ev_gone" heard equals the
    // number of completed destructions, whichever entry caused them.
    f.m_onDestroyedEv = BaseSenderEv("bin", "ev_gone");
    return f;
}

// A bin at (300, -400), 200 by 200, with a destroyer; a topping dropped onto it fires
// "ev_binned" from its collider.
struct BinScene {
    // Only places objects and leaves the scene unstarted, so a test can still fill m_destroyEvs
    // and add behaviours before Start(). The topping spans -350 to -250 in height and the bin -500
    // to -300; they overlap by 50 from the outset, so dropping the topping where it stands is
    // already a hit.
    BinScene() {
        bin = scene.Object("Bin", {300, -400}, {200, 200});
        scene.Collider(bin, "bin");
        destroyer = bin->AddBehaviour<PtdDestroyer>();
        topping = scene.Object("Topping", {300, -300}, {100, 100});
        toppingCollider = scene.Collider(topping, "topping", {Trigger("topping", "bin", "ev_binned")});
        watcher = scene.Object("Watcher", {-400, 800}, {10, 10})->AddBehaviour<EventRecorder>();
    }
    // Must run before reports is used, which is null until then. The raw pointer is taken before
    // the move because the game controller owns the watcher afterwards.
    void Start() {
        scene.Start();
        auto r = std::make_unique<ReportWatcher>();
        reports = r.get();
        scene.gc->AddController(std::move(r));
    }
    PtdObject* Topping() { return scene.Ptd(topping); }

    PlayScene scene;
    Platform::SceneObject* bin = nullptr;
    Platform::SceneObject* topping = nullptr;
    PtdDestroyer* destroyer = nullptr;
    PtdCollider* toppingCollider = nullptr;
    EventRecorder* watcher = nullptr;
    ReportWatcher* reports = nullptr;
};

// The scene is a plain base struct, so the tests can use its members directly, and a test that
// needs several scenes can also create a BinScene as a local.
class DestructionTest : public ::testing::Test, public BinScene {};

TEST_F(DestructionTest, TheDefaultAnimationShrinksTheObjectToTheAnchorInsideTheDestroyer) {
    // Each end point is the anchor times the bin's size of 200, in the bin's own coordinates:
    // {0.5, -0.5} gives {100, -100}.
    struct Case {
        Platform::Vector2 anchor;
        Platform::Vector2 end;
    } cases[] = {{{0, 0}, {0, 0}}, {{0, 0.25f}, {0, 50}}, {{0.5f, -0.5f}, {100, -100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor.x * 10 + c.anchor.y);
        // Each case needs a scene of its own, because a topping without a respawnable stays
        // destroyed.
        BinScene t;
        t.destroyer->m_destroyEvs = {Swallow(EventScope::Global, "ev_binned", c.anchor)};
        t.Start();
        t.scene.Drop(t.topping);
        t.scene.Frame();
        EXPECT_TRUE(t.Topping()->IsInAction());
        EXPECT_FALSE(t.Topping()->IsDestroyed());
        EXPECT_EQ(t.topping->Parent(), t.bin);
        // The topping is now a child of the bin, so its unchanged place reads as -300 - (-400) =
        // 100 above the bin's centre.
        EXPECT_EQ(t.topping->Rect().AnchoredPosition(), (Platform::Vector2{0, 100})) << "world position kept";
        // The first step ends the (zero) delay; eighteen more are 0.3 s.
        t.scene.Frames(17);
        EXPECT_FALSE(t.Topping()->IsDestroyed()) << "not before 0.3 s";
        t.scene.Frames(1);
        EXPECT_TRUE(t.Topping()->IsDestroyed());
        EXPECT_FALSE(t.Topping()->IsInAction());
        EXPECT_NEAR(t.topping->Rect().AnchoredPosition().x, c.end.x, 1e-3f);
        EXPECT_NEAR(t.topping->Rect().AnchoredPosition().y, c.end.y, 1e-3f);
        EXPECT_NEAR(t.topping->Rect().LocalScale().x, 0.0f, 1e-5f);
        EXPECT_NEAR(t.topping->Rect().LocalScale().y, 0.0f, 1e-5f);
        // Half a second more, enough for a repeated destruction or an unwanted respawn to show.
        t.scene.Frames(30);
        EXPECT_EQ(t.watcher->Count("ev_gone", EventScope::Global), 1);
        EXPECT_TRUE(t.Topping()->IsDestroyed()) << "without a respawnable it stays destroyed";
    }
}

TEST_F(DestructionTest, OnlyCollisionEventsDestroy) {
    destroyer->m_destroyEvs = {Swallow(EventScope::Global, "ev_binned")};
    Start();
    // The same ids without collision data, from the topping.
    toppingCollider->BroadcastEvent(BaseSenderEv("topping", "ev_binned"));
    // Longer than the 0.3 s default animation, so a destruction wrongly begun would have ended and
    // sent "ev_gone".
    scene.Frames(30);
    EXPECT_FALSE(Topping()->IsInAction());
    EXPECT_FALSE(Topping()->IsDestroyed());
    EXPECT_EQ(topping->Parent(), scene.main);
    EXPECT_EQ(watcher->Count("ev_gone", EventScope::Global), 0);
}

TEST_F(DestructionTest, HearingTheCollisionInTwoScopesDestroysOnce) {
    // The bin is the opposite object: it hears the event as Internal and as Global.
    destroyer->m_destroyEvs = {Swallow(EventScope::Internal, "ev_binned"),
                               Swallow(EventScope::Global, "ev_binned")};
    Start();
    scene.Drop(topping);
    scene.Frames(60);
    EXPECT_TRUE(Topping()->IsDestroyed());
    EXPECT_EQ(watcher->Count("ev_gone", EventScope::Global), 1);
}

// The unchanged parent shows that the topping is not even taken over, let alone animated.
TEST_F(DestructionTest, AnInactiveDestroyerDestroysNothing) {
    destroyer->m_destroyEvs = {Swallow(EventScope::Global, "ev_binned")};
    destroyer->m_isInactive = true;
    Start();
    scene.Drop(topping);
    scene.Frames(30);
    EXPECT_FALSE(Topping()->IsDestroyed());
    EXPECT_EQ(topping->Parent(), scene.main);
}

TEST_F(DestructionTest, ANamedAnimationPlaysTheObjectsOwnTweens) {
    // The tween sits on the topping, not on the bin: the destroyer's entry names it and the object
    // supplies it. Its end scale of 0.5 differs from the default animation's 0, so the final scale
    // tells which of the two played.
    auto* shrink = topping->AddBehaviour<Tween::TweenScale>();
    shrink->m_tweenData.m_id = "tw_vanish";
    shrink->m_type = Tween::TargetType::LayoutRect;
    shrink->m_scaleData = {Tween::ScaleData({0.5f, 0.5f}, 0.5f, Tween::Easing::Linear, 0.0f)};
    // The id is written in another case than the tween's own "tw_vanish" and must still match.
    destroyer->m_destroyEvs = {Swallow(EventScope::Global, "ev_binned", {0, 0}, "TW_VANISH")};
    Start();
    scene.Drop(topping);
    scene.Frame();
    scene.Frames(29);  // under half a second
    EXPECT_FALSE(Topping()->IsDestroyed());
    // 29 steps after the first frame make 0.483 s; two more pass the tween's 0.5 s.
    scene.Frames(2);
    EXPECT_TRUE(Topping()->IsDestroyed());
    EXPECT_NEAR(topping->Rect().LocalScale().x, 0.5f, 1e-4f);
    EXPECT_EQ(topping->Rect().AnchoredPosition(), (Platform::Vector2{0, 100})) << "no move of its own";
    EXPECT_EQ(watcher->Count("ev_gone", EventScope::Global), 1);
}

TEST_F(DestructionTest, AMissingNamedAnimationDestroysAtOnceWithOneWarning) {
    destroyer->m_destroyEvs = {Swallow(EventScope::Global, "ev_binned", {0, 0}, "tw_nothing")};
    Start();
    // Capturing starts after Start(), so the later count of exactly one line covers the drop and
    // what follows, not the set-up.
    Platform::LogCapture log;
    scene.Drop(topping);
    scene.Frame();
    EXPECT_TRUE(Topping()->IsDestroyed());
    EXPECT_EQ(log.CountContaining("ptd destroyer of Canvas/Main/Bin: object Topping has no tween tw_nothing"),
              1);
    scene.Frames(30);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(watcher->Count("ev_gone", EventScope::Global), 1);
}

TEST_F(DestructionTest, ARespawnableObjectIsReinitialisedAndReportedWhenItsAnimationEnds) {
    destroyer->m_destroyEvs = {Swallow(EventScope::Global, "ev_binned")};
    auto* counter = topping->AddBehaviour<ReinitCounter>();
    PtdRespawnable* respawnable = scene.Respawnable(topping, 0.3f);  // grows back after 0.3 s, for 0.1 s
    Start();
    EXPECT_EQ(scene.Controller<PtdDestructionController>()->Destroyables().size(), 1u);
    scene.Drop(topping);
    scene.Frame();
    // Done only after the frame that handled the hit, so that the switch cannot prevent the
    // collision this test depends on.
    toppingCollider->SetIsActive(false);  // switched off meanwhile: a respawn resets it
    scene.Frames(18);
    ASSERT_TRUE(Topping()->IsDestroyed());
    EXPECT_EQ(counter->reinits, 0) << "reinitialised on the next frame";
    EXPECT_FALSE(respawnable->HasRespawned());

    scene.Frame();
    EXPECT_TRUE(respawnable->HasRespawned());
    EXPECT_EQ(counter->reinits, 1) << "every component is reinitialised";
    EXPECT_TRUE(toppingCollider->IsActive());
    EXPECT_EQ(topping->Parent(), scene.main) << "back where it started";
    EXPECT_EQ(topping->Rect().AnchoredPosition(), (Platform::Vector2{300, -300}));
    EXPECT_TRUE(Topping()->IsDestroyed()) << "until its animation ends";

    // Counts only reports of this respawnable, since the watcher may also have recorded other
    // components. The cast gives the pointer the type the list is searched for.
    auto reported = [&] {
        return std::count(reports->processed.begin(), reports->processed.end(),
                          static_cast<IComponent*>(respawnable));
    };
    // The limit of 120 frames, two seconds, keeps a respawn that never finishes from hanging the
    // test.
    int frames = 0;
    while (Topping()->IsDestroyed() && frames < 120) {
        EXPECT_EQ(reported(), 0);
        scene.Frame();
        ++frames;
    }
    // 0.4 s of animation at 60 frames a second, give or take the frame that ends the delay.
    EXPECT_NEAR(frames, 24, 2);
    EXPECT_FALSE(Topping()->IsDestroyed());
    EXPECT_FALSE(respawnable->HasRespawned());
    EXPECT_EQ(reported(), 1);
    EXPECT_NEAR(topping->Rect().LocalScale().x, 1.0f, 1e-4f);
    scene.Frames(10);
    EXPECT_EQ(counter->reinits, 1);
    EXPECT_EQ(reported(), 1);
}

TEST_F(DestructionTest, ABusyOrLivingObjectIsNotRespawned) {
    auto* counter = topping->AddBehaviour<ReinitCounter>();
    scene.Respawnable(topping, 0.3f);
    Start();
    scene.Frames(5);
    EXPECT_EQ(counter->reinits, 0) << "not destroyed";
    // Both flags are set before the next frame runs. Were the object destroyed but idle for even
    // one frame, it would be reinitialised at once and the busy case would go untested.
    Topping()->SetIsDestroyed(true);
    Topping()->SetIsInAction(true);
    scene.Frames(5);
    EXPECT_EQ(counter->reinits, 0) << "busy";
    // Clearing the busy flag is all that was lacking: the object is still destroyed, and the next
    // frame respawns it.
    Topping()->SetIsInAction(false);
    scene.Frame();
    EXPECT_EQ(counter->reinits, 1);
}

}  // namespace
}  // namespace Velmora::Pretend
