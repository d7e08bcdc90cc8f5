// The physical behaviours: falling and landing, grounds, respawning, layering, paths, stacks
// and rows, sticking and attaching. Components are driven directly where their arithmetic is
// the point, and through the scene's object controllers where the contract with them is.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/Canvas.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdCollider.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/CAlligner.h"
#include "pretend/components/CAllignable.h"
#include "pretend/components/CStacker.h"
#include "pretend/components/PtdAllignable.h"
#include "pretend/components/PtdAttachable.h"
#include "pretend/components/PtdGravityable.h"
#include "pretend/components/PtdGroundable.h"
#include "pretend/components/PtdLayerable.h"
#include "pretend/components/PtdMovable.h"
#include "pretend/components/PtdRespawnable.h"
#include "pretend/components/PtdStackable.h"
#include "pretend/components/PtdStickable.h"
#include "pretend/events/CollisionSenderEv.h"
#include "pretend/persistence/SaveKeys.h"
#include "tween/ITween.h"
#include "support/NoEngineStarter.h"
#include "support/ControllerTicker.h"
#include "support/EventRecorder.h"

namespace Velmora::Pretend {
namespace {

using Platform::SceneObject;
using Platform::Vector2;

using Velmora::Testing::ControllerTicker;
using Velmora::Testing::NoEngineStarter;

using EventLog = Velmora::Testing::EventRecorder;

// A tween behaviour that counts its plays and ends at once.
class PlayCounter : public Platform::Behaviour, public Tween::ITween {
public:
    // Compared with the tween id that the behaviour under test is given, so a test must set both
    // to the same text.
    std::string id;
    int plays = 0;
    const std::string& TweenId() const override { return id; }
    // Reports itself as finished at all times, so whoever started it has nothing to wait for and
    // the count is its only effect.
    bool IsPlaying() const override { return false; }
    void Setup() override {}
    void Play() override { ++plays; }
    void Stop() override {}
    void FastForward() override {}
    bool UpdateTween(float) override { return false; }
};

// A 1000 x 1000 canvas mapped one to one onto the screen; Main fills it and is the scene's
// object root, layer group and main screen. The canvas spans -500 to 500 on both axes.
class PhysicalTest : public ::testing::Test {
protected:
    // Once per world: a test may run SetUp again to start over.
    PhysicalTest() {
        // Done in the constructor and not in SetUp because the world and its type registry outlive
        // a restart, while SetUp may run several times in one test.
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
    }
    // Builds the scene but does not start it: a test first adds its objects and then calls Start.
    // To start over within a test, DestroySceneObjects comes first, and this call then replaces
    // the stale pointers.
    void SetUp() override {
        world.SetScreenSize({1000, 1000});
        canvas = world.CreateObject("Canvas");
        canvas->AddBehaviour<Platform::Canvas>();
        canvas->Rect().SetAnchors({0, 0}, {0, 0});
        canvas->Rect().SetSizeDelta({1000, 1000});
        // With its anchors in the screen's corner the canvas has its centre at (500, 500). A
        // position in Main therefore becomes a world position by adding 500 to both values, which
        // the sticking and attaching tests rely on.
        canvas->Rect().SetAnchoredPosition({500, 500});
        main = Box("Main", canvas, {0, 0}, {1000, 1000});
        // Its recorder collects the ids of the events that are broadcast, in order, separated by
        // spaces when read through Ids.
        listener = Object("Listener", main, {0, 0}, {1, 1});
        events = listener->AddBehaviour<EventLog>();
        SceneObject* game = world.CreateObject("Game");
        gc = game->AddBehaviour<PtdGameController>();
        gc->m_screenId = "physics";
        gc->m_mainScreen.Reset(main);
        gc->m_objectRoot = Platform::LayoutRectRef(main);
        gc->m_layerGroup = Platform::LayoutRectRef(main);
    }

    // Call it once the objects and their fields are ready. The ticker is added after the
    // controller has started, and from then on world.Step also drives the controller.
    void Start() {
        gc->StartSceneController(starter);
        gc->Object().AddBehaviour<ControllerTicker>()->controller = gc;
    }
    void Step(float dt = 0.1f) { world.Step(dt); }

    // A plain rectangle without a PtdObject. The framework does not see it as a parent object,
    // which matters for layering, where Main must not count as the holder of what lies in it.
    SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
        SceneObject* o = world.CreateObject(name, parent);
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetSizeDelta(size);
        return o;
    }
    SceneObject* Object(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
        SceneObject* o = Box(name, parent, pos, size);
        o->AddBehaviour<PtdObject>();
        return o;
    }
    static PtdObject* Ptd(SceneObject* o) { return o->GetBehaviour<PtdObject>(); }
    // Relative to the parent and not to the screen, so the same spot reads differently after an
    // object has moved under another parent.
    static Vector2 Pos(SceneObject* o) { return o->Rect().AnchoredPosition(); }

    Platform::World world;
    NoEngineStarter starter;
    // These belong to the world and are valid only until DestroySceneObjects; SetUp fills them
    // again.
    SceneObject* canvas = nullptr;
    SceneObject* main = nullptr;
    SceneObject* listener = nullptr;
    EventLog* events = nullptr;
    PtdGameController* gc = nullptr;
};

// ---- PtdGravityable ----

TEST_F(PhysicalTest, TheFallSpeedGrowsBySixtyEveryFrameWhateverTheFrameTime) {
    // The speed is raised before the move, so three frames run at 180, 240 and 300. At 0.1 seconds
    // that is 18 + 24 + 30 = 72 units, from 400 down to 328. The speed after them is 300 for each
    // frame time.
    for (float dt : {0.01f, 0.1f, 0.5f}) {
        SceneObject* box = Object("Box" + std::to_string(dt), main, {0, 400}, {50, 50});
        auto* g = box->AddBehaviour<PtdGravityable>();
        Start();
        EXPECT_FLOAT_EQ(g->Speed(), 120);
        for (int i = 0; i < 3; ++i) g->OnFalling(dt);
        EXPECT_FLOAT_EQ(g->Speed(), 300) << dt;
        EXPECT_NEAR(Pos(box).y, 400 - (180 + 240 + 300) * dt, 1e-3) << dt;
        g->SetShouldFall(true);
        g->SetBeganLanded(true);
        g->SetShouldFall(false);
        EXPECT_FLOAT_EQ(g->Speed(), 120) << "stopping the fall resets the speed";
        EXPECT_FALSE(g->BeganLanded());
        // Gives the next frame time a fresh scene and controller, as Start is called again in each
        // round.
        world.DestroySceneObjects();
        SetUp();
    }
}

TEST_F(PhysicalTest, ALandingFromNineHundredBouncesUpAThirdAndGroundsTheFrameAfterItSettles) {
    struct Case {
        int falls;           // 120 + 60 per fall: 12 falls land at 840, 13 at exactly 900
        bool bounces;
        int callsToGround;   // HasGrounded calls until it answers true
    };
    // dt = 1/8 keeps every step exact: the bounce from -300 climbs 75 units and comes back.
    const Case cases[] = {{12, false, 1}, {13, true, 10}};
    // Trace of the bounce at 1/8 second: the speed goes from -300 to -240, -180, -120, -60 and 0,
    // climbing 30 + 22.5 + 15 + 7.5 = 75 units in five calls. Then 60, 120, 180 and 240 bring it
    // back by the ninth, and the tenth answers true.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.falls);
        world.DestroySceneObjects();
        SetUp();
        SceneObject* box = Object("Box", main, {0, 0}, {50, 50});
        auto* g = box->AddBehaviour<PtdGravityable>();
        Start();
        // Speed grows per call and not per second, so a tiny frame time builds it up with hardly
        // any movement. What little there is gets undone on the next line, so the landing height
        // is exactly zero.
        for (int i = 0; i < c.falls; ++i) g->OnFalling(0.001f);
        box->Rect().SetAnchoredPosition({0, 0});
        const float landedAt = 0.0f;
        g->SetBeganLanded(true);
        EXPECT_EQ(g->IsBouncing(), c.bounces);
        if (c.bounces) {
            EXPECT_FLOAT_EQ(g->Speed(), -300);
        }
        float highest = landedAt;
        int calls = 0;
        bool grounded = false;
        // The limit of 50 calls ends the loop if the object never settles; the comparison with the
        // expected count then fails.
        while (!grounded && calls < 50) {
            grounded = g->HasGrounded(0.125f);
            ++calls;
            highest = std::max(highest, Pos(box).y);
        }
        EXPECT_EQ(calls, c.callsToGround);
        EXPECT_FLOAT_EQ(Pos(box).y, landedAt) << "settles where it landed";
        EXPECT_FLOAT_EQ(highest, landedAt + (c.bounces ? 75.0f : 0.0f));
    }
}

// The object has not fallen here, so its speed is the initial 120, far below the 900 that makes a
// landing bounce. The push comes only from its bottom edge lying 30 units below the canvas bottom
// at -500.
TEST_F(PhysicalTest, ALandingBelowTheCanvasBottomIsPushedUpAndSettlesTenUnitsAboveIt) {
    SceneObject* box = Object("Box", main, {0, -480}, {100, 100});  // bottom at -530
    auto* g = box->AddBehaviour<PtdGravityable>();
    Start();
    g->SetShouldFall(true);
    g->SetBeganLanded(true);
    EXPECT_TRUE(g->IsBouncing());
    EXPECT_FLOAT_EQ(g->Speed(), -500) << "at least 500 upwards";
    float highest = Pos(box).y;
    int calls = 0;
    while (!g->HasGrounded(0.05f) && calls < 100) {
        ++calls;
        highest = std::max(highest, Pos(box).y);
    }
    EXPECT_LT(calls, 100);
    // At rest the centre is at -440, half the height above -490. Going higher than that shows that
    // it is thrown up and drops back, not just moved to its resting place.
    EXPECT_GT(highest, -440.0f) << "overshoots";
    EXPECT_FLOAT_EQ(Pos(box).y - 50, -490) << "bottom edge 10 above the canvas bottom";
}

TEST_F(PhysicalTest, ALandingOutsideTheCanvasWidthIsPushedBackAndNotGroundedWhileOutside) {
    struct Case {
        float x;
        std::vector<float> xs;  // after each call that answers false
    };
    // Width 100 on a canvas 1000 wide: outside while |x| + 50 > 500, 35 units a frame back.
    const Case cases[] = {{520, {485, 450}}, {-520, {-485, -450}}, {400, {}}};
    // From 520 the right edge is at 570, then at 535 after one push and at exactly 500 after the
    // second. Touching the edge is not outside, so the third call grounds it. At 400 the edge is
    // at 450 and the first call already does.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        world.DestroySceneObjects();
        SetUp();
        SceneObject* box = Object("Box", main, {c.x, 0}, {100, 100});
        auto* g = box->AddBehaviour<PtdGravityable>();
        Start();
        g->SetShouldFall(true);
        g->SetBeganLanded(true);
        for (float expected : c.xs) {
            EXPECT_FALSE(g->HasGrounded(0.1f));
            EXPECT_NEAR(Pos(box).x, expected, 1e-3);
        }
        EXPECT_TRUE(g->HasGrounded(0.1f));
    }
}

// The area is described by a reference for its size, a parent, an id that becomes its object name,
// a size factor and an anchor. It replaces the object's own rectangle only in the ground test:
// GroundedArea still gives the object itself.
TEST_F(PhysicalTest, AnOtherAreaIsBuiltOnceAndIsWhatTouchesTheGround) {
    SceneObject* box = Object("Box", main, {100, 200}, {100, 200});
    auto* g = box->AddBehaviour<PtdGravityable>();
    g->m_useOtherArea = true;
    g->m_otherArea.m_reference = Platform::LayoutRectRef(box);
    g->m_otherArea.m_parent = Platform::LayoutRectRef(box);
    g->m_otherArea.m_id = "Feet";
    g->m_otherArea.m_sizeMultiplier = {1, 0.25f};
    g->m_otherArea.m_anchor = AnchorType::Bottom;
    Start();
    ASSERT_NE(box->FindChild("Feet"), nullptr);
    EXPECT_EQ(g->GroundedArea(), &box->Rect());
    const Platform::Rect bound = g->GroundBound();
    EXPECT_FLOAT_EQ(bound.x, 100);
    // The box is 200 high, so its feet are 0.25 * 200 = 50 high. Anchored to the bottom, their
    // centre lies 100 - 25 = 75 below the centre of the box, at 125. The x and y of this rectangle
    // are its centre.
    EXPECT_FLOAT_EQ(bound.y, 200 - 75);
    EXPECT_FLOAT_EQ(bound.height, 50);
    // Components can be initialised more than once, so the existing Feet object has to be reused
    // and not made a second time.
    g->InitComponent(starter, *gc);
    EXPECT_EQ(box->ChildCount(), 1u) << "initialising again builds nothing new";
}

// ---- PtdGroundable with the ground controller ----

TEST_F(PhysicalTest, AGroundIsTouchedWhenTheRectanglesMeetEdgeToEdge) {
    // The floor reaches from -210 to -190. A box bottom at -190 just touches it and -189.9 does
    // not. At -300 the top of the box is at -200, still inside the floor, so it counts as well.
    SceneObject* floor = Object("Floor", main, {0, -200}, {600, 20});  // top at -190
    auto* ground = floor->AddBehaviour<PtdGroundable>();
    ground->m_groundArea = Platform::LayoutRectRef(floor);
    SceneObject* box = Object("Box", main, {0, 0}, {100, 100});
    auto* g = box->AddBehaviour<PtdGravityable>();
    Start();
    for (float bottom : {-190.0f, -189.9f, -250.0f, -300.0f}) {
        box->Rect().SetAnchoredPosition({0, bottom + 50});
        EXPECT_EQ(ground->IsGrounded(*g), bottom <= -190.0f && bottom + 100 >= -210.0f) << bottom;
    }
    // Its height would fit, from -290 to -190, but the box begins at x = 350 and the floor ends at
    // 300. Both axes have to meet.
    box->Rect().SetAnchoredPosition({400, -240});
    EXPECT_FALSE(ground->IsGrounded(*g)) << "beside the ground";
}

// Shelf and OnShelf share x = -200, while Nowhere falls at x = 300, where the shelf, which ends at
// -50, is not below it. Both objects fall at the same time through the controller.
TEST_F(PhysicalTest, AReleasedObjectFallsOntoAGroundOrElseRestsAboveTheCanvasBottom) {
    SceneObject* shelf = Object("Shelf", main, {-200, -100}, {300, 20});
    shelf->AddBehaviour<PtdGroundable>()->m_groundArea = Platform::LayoutRectRef(shelf);
    SceneObject* onShelf = Object("OnShelf", main, {-200, 300}, {60, 60});
    SceneObject* nowhere = Object("Nowhere", main, {300, 300}, {60, 60});
    onShelf->AddBehaviour<PtdGravityable>();
    nowhere->AddBehaviour<PtdGravityable>();
    Start();
    // Stands for letting go of the object: the controller takes over, and the object counts as in
    // action until it has come to rest.
    gc->ProcessComponentInteraction(*Ptd(onShelf));
    gc->ProcessComponentInteraction(*Ptd(nowhere));
    EXPECT_TRUE(Ptd(onShelf)->IsInAction());
    for (int i = 0; i < 120; ++i) Step(1.0f / 60.0f);
    EXPECT_FALSE(Ptd(onShelf)->IsInAction());
    EXPECT_FALSE(Ptd(nowhere)->IsInAction());
    const float shelfTop = -90.0f;
    // A fall moves in whole frames, so the object may sink past the top edge before the contact is
    // noticed, and it stays where it was then. Hence a range of one object height and not an exact
    // position.
    EXPECT_LE(Pos(onShelf).y - 30, shelfTop) << "stopped on the ground";
    EXPECT_GT(Pos(onShelf).y - 30, shelfTop - 60);
    EXPECT_FLOAT_EQ(Pos(nowhere).y - 30, -490) << "no ground below: 10 above the canvas bottom";
}

// ---- PtdRespawnable ----

TEST_F(PhysicalTest, ARespawnPutsTheObjectBackAtScaleZeroAndGrowsItAfterTheRespawnTime) {
    struct Case {
        bool hasRespawnPos;
        Vector2 expectedPos;
    };
    const Case cases[] = {{false, {40, -30}}, {true, {-100, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hasRespawnPos);
        world.DestroySceneObjects();
        SetUp();
        SceneObject* tray = Object("Tray", main, {-200, 0}, {300, 300});
        // Made before the cake, so the cake starts as the second child of the tray. Only then does
        // index 0 after the respawn prove that it was moved behind its siblings.
        Box("Cloth", tray, {0, 0}, {10, 10});
        SceneObject* cake = Object("Cake", tray, {40, -30}, {80, 80});
        cake->Rect().SetLocalRotation(30);
        SceneObject* bin = Box("Bin", main, {300, -300}, {200, 200});
        auto* respawn = cake->AddBehaviour<PtdRespawnable>();
        respawn->m_respawnTime = 0.3f;
        // Chooses between the position the cake had at the start, (40, -30), and the configured
        // m_respawnPos. Both are relative to the tray.
        respawn->m_hasRespawnPos = c.hasRespawnPos;
        respawn->m_respawnPos = {-100, 100};
        respawn->m_hasRespawnTween = true;
        respawn->m_respawnTweenId = "tw_respawn";
        auto* marker = cake->AddBehaviour<PlayCounter>();
        marker->id = "tw_respawn";
        // What Reinit goes back to is the state at this point, so the cake must have its parent,
        // position and rotation before the start.
        Start();
        // Swallowed: moved into the bin, shrunk, turned, without a parent object.
        cake->SetParent(bin, true);
        cake->Rect().SetAnchoredPosition({0, 0});
        cake->Rect().SetLocalScale({0.2f, 0.2f, 1});
        cake->Rect().SetLocalRotation(200);
        // The parent object is kept apart from the parent in the scene tree. Both are changed
        // here, and Reinit has to restore both.
        Ptd(cake)->SetParent(nullptr);

        respawn->Reinit();
        EXPECT_EQ(cake->Parent(), tray);
        EXPECT_EQ(cake->SiblingIndex(), 0) << "behind its siblings";
        EXPECT_EQ(Ptd(cake)->Parent(), Ptd(tray));
        EXPECT_EQ(Pos(cake), c.expectedPos);
        EXPECT_FLOAT_EQ(cake->Rect().WorldRotation(), 30);
        EXPECT_EQ(cake->Rect().LocalScale().XY(), (Vector2{0, 0}));
        EXPECT_EQ(marker->plays, 1);

        // 0.3 s of delay, then 0.1 s of growth.
        std::vector<float> scales;
        int running = 0;
        // Respawn answers true while the tween still runs. The first three frames of 0.1 seconds
        // are used up by the delay of 0.3, so the scale is still 0 in the third entry; the growth
        // then needs about one frame more.
        while (respawn->Respawn(0.1f) && running < 20) {
            ++running;
            scales.push_back(cake->Rect().LocalScale().x);
        }
        ASSERT_GE(scales.size(), 3u);
        EXPECT_FLOAT_EQ(scales[0], 0) << "still waiting";
        EXPECT_FLOAT_EQ(scales[2], 0);
        // Leaves some room above the exact four frames, because repeated sums of 0.1 do not hit
        // 0.3 and 0.4 exactly.
        EXPECT_LE(running, 6);
        EXPECT_FLOAT_EQ(cake->Rect().LocalScale().x, 1);
        EXPECT_FALSE(respawn->Respawn(0.1f)) << "no tween left";
    }
}

// ---- PtdLayerable with the layer controller ----

TEST_F(PhysicalTest, FreeLayerableObjectsAreDrawnLowestInFrontAndObjectsWithAParentKeepTheirPlace) {
    SceneObject* group = Box("Layers", main, {0, 0}, {1000, 1000});
    // Has to be set before Start, which moves the layerable objects from Main into this group and
    // sorts them.
    gc->m_layerGroup = Platform::LayoutRectRef(group);
    struct Piece {
        const char* name;
        float y;
        float areaHeight;  // bottoms: 100, 0, 50
    };
    // The order is decided by the bottom of the area: 150 - 50 = 100, 40 - 40 = 0 and 70 - 20 =
    // 50. Higher bottoms are drawn first, giving High, Middle, Low, which differs from the order
    // in which they are created.
    const Piece pieces[] = {{"High", 150, 100}, {"Low", 40, 80}, {"Middle", 70, 40}};
    for (const Piece& p : pieces) {
        SceneObject* o = Object(p.name, main, {0, p.y}, {50, 50});
        SceneObject* area = Box("Area", o, {0, 0}, {50, p.areaHeight});
        o->AddBehaviour<PtdLayerable>()->m_layerableArea = Platform::LayoutRectRef(area);
    }
    SceneObject* holder = Object("Holder", main, {0, 0}, {50, 50});
    // Its bottom at -425 is the lowest of them all, so it would be drawn in front if it took part.
    // Having a parent object keeps it where it is.
    SceneObject* held = Object("Held", holder, {0, -400}, {50, 50});
    held->AddBehaviour<PtdLayerable>()->m_layerableArea = Platform::LayoutRectRef(held);
    Start();
    ASSERT_NE(group->FindChild("High"), nullptr) << "moved into the layer group";
    EXPECT_FLOAT_EQ(group->FindChild("High")->GetBehaviour<PtdLayerable>()->Pivot(), 100);
    ASSERT_EQ(group->ChildCount(), 3u);
    EXPECT_EQ(group->Child(0)->Name(), "High");
    EXPECT_EQ(group->Child(1)->Name(), "Middle");
    EXPECT_EQ(group->Child(2)->Name(), "Low") << "drawn last, in front";
    EXPECT_EQ(held->Parent(), holder);

    held->GetBehaviour<PtdLayerable>()->SortLayer();
    EXPECT_EQ(held->SiblingIndex(), 0) << "already the last (only) child of its holder";
}

// The bottom of the object's own rectangle is 100 - 30 = 70. A missing area is reported once and
// does not stop the object from being sorted.
TEST_F(PhysicalTest, ALayerableWithoutAnAreaUsesItsOwnRectangleAndSaysSo) {
    Platform::LogCapture log;
    SceneObject* o = Object("Loose", main, {0, 100}, {50, 60});
    auto* layerable = o->AddBehaviour<PtdLayerable>();
    Start();
    EXPECT_FLOAT_EQ(layerable->Pivot(), 70);
    EXPECT_EQ(log.CountContaining("Canvas/Main/Loose: PtdLayerable has no m_layerableArea"), 1);
}

// ---- PtdMovable ----

TEST_F(PhysicalTest, PathChildrenAreBuiltTheFrameAfterTheyArriveAndThenRunAlongThePath) {
    struct Case {
        bool loop;
        std::vector<Vector2> positions;  // after each frame from the first move on
    };
    // Path (0,0) -> (100,0) -> (100,100) at 1 segment per second, 0.25 s frames; the child
    // starts halfway along the first segment. The frame that runs past a segment's end turns
    // the corner without moving on; the one that runs past the path's end stays there, and a
    // looping child starts over on the next frame.
    const Case cases[] = {
        {false, {{75, 0}, {100, 0}, {100, 0}, {100, 25}, {100, 50}, {100, 75}, {100, 100}, {100, 100}, {100, 100}}},
        {true, {{75, 0}, {100, 0}, {100, 0}, {100, 25}, {100, 50}, {100, 75}, {100, 100}, {100, 100}, {25, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        world.DestroySceneObjects();
        SetUp();
        SceneObject* track = Object("Track", main, {0, 0}, {10, 10});
        std::vector<Platform::LayoutRectRef> points;
        // The points are children of Main, not of the track. Every direct child of the track is
        // moved along the path, so a point placed there would be moved as well.
        for (Vector2 p : {Vector2{0, 0}, Vector2{100, 0}, Vector2{100, 100}})
            points.emplace_back(Box("Point", main, p, {1, 1}));
        auto* movable = track->AddBehaviour<PtdMovable>();
        movable->m_pointReferences = points;
        movable->m_speed = 1.0f;
        movable->m_shouldLoop = c.loop;
        Start();
        // A first frame without children makes the later arrival of the car a change, which is
        // what triggers the rebuild.
        Step(0.25f);
        EXPECT_TRUE(movable->Units().empty()) << "no children, no units";
        SceneObject* car = Box("Car", track, {50, 0}, {10, 10});
        Step(0.25f);
        EXPECT_EQ(movable->Units().size(), 1u);
        EXPECT_EQ(Pos(car), (Vector2{50, 0})) << "nothing moves on the frame of a rebuild";
        // Each frame covers 0.25 of a segment, or 25 units. The looping case differs only in its
        // last entry: the child is back at the first point and already 25 units along.
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            Step(0.25f);
            EXPECT_NEAR(Pos(car).x, c.positions[i].x, 1e-3) << "frame " << i;
            EXPECT_NEAR(Pos(car).y, c.positions[i].y, 1e-3) << "frame " << i;
        }
    }
}

// The child stays where it was put and is not drawn to the single point at (5, 5). Four frames
// must still give one message, so the report is not repeated each frame.
TEST_F(PhysicalTest, APathOfFewerThanTwoPointsIsReportedAndMovesNothing) {
    Platform::LogCapture log;
    SceneObject* track = Object("Track", main, {0, 0}, {10, 10});
    track->AddBehaviour<PtdMovable>()->m_pointReferences = {Platform::LayoutRectRef(Box("Only", main, {5, 5}, {1, 1}))};
    SceneObject* car = Box("Car", track, {3, 3}, {10, 10});
    Start();
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(Pos(car), (Vector2{3, 3}));
    EXPECT_EQ(log.CountContaining("PtdMovable needs at least two points"), 1);
}

// ---- CAllignable, CStacker, CAlligner ----

TEST_F(PhysicalTest, ARowIsCentredOnZeroWithBottomsOnZeroInLeftToRightOrder) {
    // The widths with the gap make 100 + 10 + 50 = 160, so the row begins at -80. The wide box is
    // centred at -80 + 50 = -30 and the narrow one at 20 + 10 + 25 = 55. Half the height as y puts
    // the bottoms on zero. The input order is reversed on purpose to show the sorting.
    SceneObject* narrow = Box("Narrow", main, {300, 7}, {50, 40});
    SceneObject* wide = Box("Wide", main, {-300, 9}, {100, 60});
    std::vector<Platform::LayoutRect*> rects{&narrow->Rect(), &wide->Rect()};
    CAlligner row(rects, 0.5f, 10);
    ASSERT_EQ(row.Units().size(), 2u);
    EXPECT_EQ(row.Units()[0].LayoutRect(), &wide->Rect()) << "sorted by x";
    EXPECT_EQ(row.Units()[0].End(), (Vector2{-30, 30}));
    EXPECT_EQ(row.Units()[1].End(), (Vector2{55, 20}));
    EXPECT_FLOAT_EQ(CAlligner::GetY(wide->Rect()), 30);
    // Half of 0.5 seconds has passed: x is midway between -300 and -30, y midway between 9 and 30.
    // The next call brings the time to 0.75, beyond the end, and must not overshoot.
    row.Arrange(0.25f);
    EXPECT_EQ(Pos(wide), (Vector2{-165, 19.5f})) << "halfway";
    row.Arrange(0.5f);
    EXPECT_EQ(Pos(wide), (Vector2{-30, 30})) << "clamped at the end";
    EXPECT_EQ(Pos(narrow), (Vector2{55, 20}));
}

TEST_F(PhysicalTest, AStackAddsEachSizeTimesTheDirectionPlusTheSpacing) {
    struct Case {
        UI::SwipeAxis axis;
        int direction;
        std::vector<Vector2> ends;
    };
    // Sizes 100 x 40 then 60 x 20, from (5, 5), spacing 10.
    const Case cases[] = {
        {UI::SwipeAxis::Vertical, 1, {{5, 5}, {5, 55}}},
        {UI::SwipeAxis::Vertical, -1, {{5, 5}, {5, -25}}},
        {UI::SwipeAxis::Horizontal, 1, {{5, 5}, {115, 5}}},
    };
    for (const Case& c : cases) {
        SceneObject* a = Box("A", main, {0, 0}, {100, 40});
        SceneObject* b = Box("B", main, {0, 0}, {60, 20});
        std::vector<Platform::LayoutRect*> rects{&a->Rect(), &b->Rect()};
        CStacker stack(rects, {5, 5}, c.axis, c.direction, 10, 0.0f);
        ASSERT_EQ(stack.Units().size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(stack.Units()[i].End(), c.ends[i]) << i;
        // No time passes at all, so a duration of zero has to count as finished and not be divided
        // by.
        stack.Arrange(0.0f);
        EXPECT_EQ(Pos(b), c.ends[1]) << "a zero-length glide is complete at once";
    }
}

// Both components compare their children from frame to frame. A frame that finds a change only
// rebuilds, and the glide starts on the next one from wherever the children are then.
TEST_F(PhysicalTest, StackAndRowComponentsRebuildWhenChildrenComeOrGoAndGlideFromTheNextFrame) {
    SceneObject* pile = Object("Pile", main, {0, 0}, {10, 10});
    auto* stackable = pile->AddBehaviour<PtdStackable>();
    stackable->m_axis = UI::SwipeAxis::Vertical;
    stackable->m_direction = 1;
    stackable->m_duration = 0.2f;
    SceneObject* shelf = Object("Shelf", main, {0, 0}, {10, 10});
    auto* row = shelf->AddBehaviour<PtdAllignable>();
    Start();
    Step();
    EXPECT_EQ(stackable->Stacker(), nullptr);
    EXPECT_EQ(row->Arranger(), nullptr);
    SceneObject* first = Box("First", pile, {100, 100}, {50, 50});
    SceneObject* cup = Box("Cup", shelf, {0, 100}, {80, 60});
    Step();
    ASSERT_NE(stackable->Stacker(), nullptr);
    ASSERT_NE(row->Arranger(), nullptr);
    EXPECT_EQ(Pos(first), (Vector2{100, 100}));
    EXPECT_EQ(Pos(cup), (Vector2{0, 100}));
    Step();
    EXPECT_EQ(Pos(first), (Vector2{50, 50})) << "halfway through 0.2 s";
    EXPECT_EQ(Pos(cup), (Vector2{0, 30})) << "the row's 0.1 s glide is over";
    SceneObject* second = Box("Second", pile, {0, 0}, {50, 30});
    // The first of these three frames rebuilds for the new child, and the other two cover the 0.2
    // seconds. The second box ends at the first one's height, 50, as no spacing is set.
    Step();
    Step();
    Step();
    EXPECT_EQ(Pos(first), (Vector2{0, 0}));
    EXPECT_EQ(Pos(second), (Vector2{0, 50}));
    first->Destroy();
    second->Destroy();
    cup->Destroy();
    Step();
    Step();
    EXPECT_EQ(stackable->Stacker(), nullptr) << "no children, no stacker";
    EXPECT_EQ(row->Arranger(), nullptr);
}

// ---- PtdStickable ----

class StickTest : public PhysicalTest {
protected:
    // The topping carries the stickable and reacts to its own collision event; the cup only offers
    // the area. The old pair is stored after the start, so that a test can see whether a stick
    // removes it.
    void Build() {
        cup = Object("Cup", main, {200, -100}, {200, 240});
        cupArea = Box("CupArea", cup, {0, -40}, {160, 100});
        cupCollider = cup->AddBehaviour<PtdCollider>();
        cupCollider->m_colliders = {ColliderData{"cup_area", Platform::LayoutRectRef(cupArea)}};
        topping = Object("Topping", main, {-100, 300}, {80, 80});
        toppingArea = Box("Sprinkles", topping, {0, -20}, {60, 30});
        toppingCollider = topping->AddBehaviour<PtdCollider>();
        toppingCollider->m_colliders = {ColliderData{"topping_area", Platform::LayoutRectRef(toppingArea)}};
        stick = topping->AddBehaviour<PtdStickable>();
        StickableEv entry;
        entry.m_type = EventScope::Internal;
        entry.m_eventId = "ev_hit";
        entry.m_offset = {5, 10};
        entry.m_onStickedEv = StickableSenderEv("topping", "ev_stuck");
        stick->m_stickEvs = {entry};
        Start();
        Ptd(topping)->ObjectData().InsertPair(KVData(SaveKeys::StickToOther, "ev_old"));
    }
    // Makes the event that a real collision would send, with the topping as the one that hits. The
    // collider entries are read at the time of the call, so a test may change an area beforehand.
    CollisionSenderEv Hit(const char* eventId = "ev_hit") {
        OnCollideData data;
        data.m_collider.Reset(toppingCollider);
        data.m_colliderData = toppingCollider->m_colliders[0];
        data.m_otherCollider.Reset(cupCollider);
        data.m_otherColliderData = cupCollider->m_colliders[0];
        return CollisionSenderEv(BaseSenderEv("topping", eventId), data);
    }
    // A missing key gives a text of its own, so it cannot be mistaken for a key with an empty
    // value.
    std::string Pair(const char* key) {
        std::string v;
        return Ptd(topping)->ObjectData().TryGetString(key, v) ? v : "(none)";
    }

    SceneObject* cup = nullptr;
    SceneObject* cupArea = nullptr;
    SceneObject* topping = nullptr;
    SceneObject* toppingArea = nullptr;
    PtdCollider* cupCollider = nullptr;
    PtdCollider* toppingCollider = nullptr;
    PtdStickable* stick = nullptr;
};

TEST_F(StickTest, ACentredStickMovesIntoTheAreaAtOnceAndGlidesTheChildAreaOntoTheAnchor) {
    Build();
    stick->m_stickEvs[0].m_centerToParent = true;
    stick->m_stickEvs[0].m_duration = 0.0f;  // centred: 0.2 s instead
    // The parents and the saved pairs change during the broadcast itself. Only the position takes
    // time, which is why these are checked before the first step.
    gc->BroadcastEvent(*Ptd(topping), Hit());
    EXPECT_EQ(topping->Parent(), cupArea) << "under the area at once";
    EXPECT_EQ(Ptd(topping)->Parent(), Ptd(cup));
    EXPECT_TRUE(Ptd(topping)->IsInAction());
    EXPECT_EQ(Pair(SaveKeys::ColliderArea), "cup_area");
    EXPECT_EQ(Pair(SaveKeys::StickToOther), "(none)");
    Step();  // the move's zero delay
    Step();
    EXPECT_TRUE(stick->IsSticking());
    EXPECT_EQ(events->Ids(), "ev_hit");
    Step();
    Step();
    EXPECT_FALSE(stick->IsSticking());
    EXPECT_FALSE(Ptd(topping)->IsInAction());
    // The area sits at (0, -20) inside the topping, so the topping must be at (5, 10) - (0, -20) =
    // (5, 30) to bring the area onto the target. ev_stuck is sent only once it is there.
    EXPECT_EQ(Pos(topping), (Vector2{5, 30})) << "its sprinkles (0, -20 inside it) on the anchor plus (5, 10)";
    EXPECT_EQ(events->Ids(), "ev_hit ev_stuck");
}

TEST_F(StickTest, ACentredStickPutsTheCollisionAreaOnTheAnchorWhereverTheAreaSitsInTheObject) {
    struct Case {
        const char* name;
        int depth;       // 0: the area is the object's own rectangle; 2: inside a holder inside it
        Vector2 expected;
    };
    // Offset (5, 10). With the whole object as its area it must land on the anchor plus the
    // offset, not be pushed away by its own position.
    const Case cases[] = {{"whole object", 0, {5, 10}}, {"nested area", 2, {5 - 10, 10 + 20}}};
    // In the nested case the path from the object to its area adds up to (10, 0) + (0, -20) = (10,
    // -20), and taking this from the offset gives (-5, 30). For the whole object there is nothing
    // to take away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.DestroySceneObjects();
        SetUp();
        Build();
        if (c.depth == 0) {
            toppingCollider->m_colliders[0].m_area = Platform::LayoutRectRef(topping);
        } else {
            SceneObject* holder = Box("Holder", topping, {10, 0}, {60, 60});
            toppingArea->SetParent(holder, false);
            toppingArea->Rect().SetAnchoredPosition({0, -20});
            toppingCollider->m_colliders[0].m_area = Platform::LayoutRectRef(toppingArea);
        }
        stick->m_stickEvs[0].m_centerToParent = true;
        stick->m_stickEvs[0].m_duration = 0.3f;
        gc->BroadcastEvent(*Ptd(topping), Hit());
        // Six frames are 0.6 seconds, enough for the start delay and the 0.3 second glide.
        for (int i = 0; i < 6; ++i) Step();
        EXPECT_FALSE(stick->IsSticking());
        EXPECT_EQ(topping->Parent(), cupArea);
        EXPECT_NEAR(Pos(topping).x, c.expected.x, 1e-3f);
        EXPECT_NEAR(Pos(topping).y, c.expected.y, 1e-3f);
    }
}

TEST_F(StickTest, AStickThatIsNotCentredMovesByTheOffsetAndEntersTheAreaWhenDone) {
    Build();
    // The entry keeps the duration it has from Build, so the move is over in one frame and the
    // reparenting can be checked just before and just after it.
    gc->BroadcastEvent(*Ptd(topping), Hit());
    EXPECT_EQ(topping->Parent(), main) << "enters the area only at the end";
    EXPECT_EQ(Ptd(topping)->Parent(), Ptd(cup)) << "but belongs to the cup at once";
    Step();
    EXPECT_FALSE(stick->IsSticking()) << "a zero duration completes on the first update";
    EXPECT_EQ(topping->Parent(), cupArea);
    // Main's centre is at 500, so the topping starts at (400, 800) on screen and the offset takes
    // it to (405, 810). Entering the area afterwards changes its parent but not this place.
    EXPECT_EQ(topping->Rect().WorldPosition(), (Vector2{500 - 100 + 5, 500 + 300 + 10}));
    EXPECT_EQ(events->Ids(), "ev_hit ev_stuck");
    EXPECT_FALSE(Ptd(topping)->IsInAction());
}

TEST_F(StickTest, OnlyACollisionEventOfAnActiveStickableSticks) {
    Build();
    // The event id matches, but a plain event carries no collision data and so names no area to
    // stick to. The second broadcast has the data but meets a stickable that is switched off.
    gc->BroadcastEvent(*Ptd(topping), BaseSenderEv("topping", "ev_hit"));
    stick->SetIsActive(false);
    gc->BroadcastEvent(*Ptd(topping), Hit());
    Step();
    EXPECT_EQ(topping->Parent(), main);
    EXPECT_EQ(Ptd(topping)->Parent(), nullptr);
    EXPECT_EQ(Pair(SaveKeys::ColliderArea), "(none)");
    EXPECT_EQ(Pair(SaveKeys::StickToOther), "ev_old");
    EXPECT_FALSE(stick->OnReceiveEvent(Hit(), EventScope::Internal)) << "never claims an event";
}

// ---- PtdAttachable ----

TEST_F(PhysicalTest, AnAttachPlacesTheObjectInTheAreaAndIsRestoredFromItsSavedPair) {
    // The hook and its area are set in the entry itself, unlike with sticking, where they come
    // from the collision. The sender id must match as well as the event id.
    SceneObject* hook = Object("Hook", main, {300, 300}, {100, 100});
    SceneObject* hookArea = Box("HookArea", hook, {0, -30}, {40, 40});
    SceneObject* bag = Object("Bag", main, {-300, -300}, {80, 80});
    auto* attach = bag->AddBehaviour<PtdAttachable>();
    AttachEv entry;
    entry.m_type = EventScope::Global;
    entry.m_eventId = "ev_hang";
    entry.m_senderId = "button";
    entry.m_parent.Reset(Ptd(hook));
    entry.m_parentArea = Platform::LayoutRectRef(hookArea);
    entry.m_onAttachedEv = BaseSenderEv("bag", "ev_hung");
    attach->m_attachEvs = {entry};
    Start();
    // Left over from an earlier stick. Attaching has to remove it and store its own event id under
    // StickToOther, which is the pair a later restore reads.
    Ptd(bag)->ObjectData().InsertPair(KVData(SaveKeys::ColliderArea, "cup_area"));

    // The broadcast comes from the listener, while the entry asks for the sender id "button". The
    // id inside the event is what counts, not the object that sends it.
    gc->BroadcastEvent(*Ptd(listener), BaseSenderEv("button", "ev_hang"));
    EXPECT_EQ(bag->Parent(), hookArea);
    EXPECT_EQ(bag->Rect().WorldPosition(), (Vector2{200, 200})) << "no move: same place on screen";
    EXPECT_EQ(Ptd(bag)->Parent(), Ptd(hook));
    std::string v;
    EXPECT_FALSE(Ptd(bag)->ObjectData().TryGetString(SaveKeys::ColliderArea, v));
    ASSERT_TRUE(Ptd(bag)->ObjectData().TryGetString(SaveKeys::StickToOther, v));
    EXPECT_EQ(v, "ev_hang");
    EXPECT_EQ(events->Ids(), "ev_hang ev_hung");

    struct Case {
        const char* id;
        const char* stickToOther;
        bool answers;
    };
    // The first row shows that the event id is compared without regard to case. The others each
    // miss one condition: a different object, an unknown event, and no pair at all, which a null
    // pointer stands for here.
    const Case cases[] = {{"Bag", "EV_HANG", true}, {"Other", "ev_hang", false}, {"Bag", "ev_unknown", false}, {"Bag", nullptr, false}};
    for (const Case& c : cases) {
        SaveObjectData record(c.id);
        if (c.stickToOther) record.InsertPair(KVData(SaveKeys::StickToOther, c.stickToOther));
        std::optional<ParentAreaData> answer = attach->ProvideData(record);
        EXPECT_EQ(answer.has_value(), c.answers) << c.id << " " << (c.stickToOther ? c.stickToOther : "-");
        if (answer) {
            EXPECT_EQ(answer->m_area, &hookArea->Rect());
        }
    }

    // A restore in a later run: the saved parent and pair place the bag under the hook's area.
    bag->SetParent(main, true);
    // Takes the bag out of the hook in every respect, so that what is found after loading can only
    // come from the saved data.
    bag->Rect().SetAnchoredPosition({0, 0});
    Ptd(bag)->SetParent(nullptr);
    auto saved = std::make_shared<SaveObjectData>("Bag");
    saved->InsertPair(KVData(SaveKeys::Parent, "Hook"));
    saved->InsertPair(KVData(SaveKeys::StickToOther, "ev_hang"));
    // Saved positions are relative to the area the object is restored into, so the bag ends at (7,
    // -8) under HookArea and not under Main.
    saved->InsertPair(KVData(SaveKeys::PosX, 7));
    saved->InsertPair(KVData(SaveKeys::PosY, -8));
    Ptd(bag)->OnLoad(saved);
    EXPECT_EQ(bag->Parent(), hookArea);
    EXPECT_EQ(Pos(bag), (Vector2{7, -8}));
}

}  // namespace
}  // namespace Velmora::Pretend
