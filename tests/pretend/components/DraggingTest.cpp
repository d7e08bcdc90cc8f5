// The dragging family driven through real pointer input: a press on an image, moves, a
// release, one world step each, with the scene's game controller and its object controllers
// running as in a play scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/IComponentController.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdDragCol.h"
#include "pretend/components/PtdDragCounter.h"
#include "pretend/components/PtdDragCounterReceiver.h"
#include "pretend/components/PtdDragDrop.h"
#include "pretend/components/PtdDragSnapBack.h"
#include "pretend/components/PtdDragStay.h"
#include "pretend/components/PtdDraggable.h"
#include "pretend/components/ResizeableImage.h"
#include "tween/ITween.h"
#include "ui/CGestureHandler.h"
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

// Records the interaction calls the game controller passes on, with the owner's busy mark
// as each controller saw it.
class InteractionSpy : public IComponentController {
public:
    // Logging the object's id lets a test compare the whole call order with one list, e.g. "begin
    // Piece" followed by "process Piece busy" for a single completed drag.
    void BeginInteraction(PtdObject& obj) override { log.push_back("begin " + obj.ObjectId()); }
    void ProcessInteraction(PtdObject& obj) override {
        // The busy mark has to be read inside the call. It is cleared again later in the same
        // release step, so a test that looked after the step would see "idle" even when the
        // controllers were told while the object was still busy.
        log.push_back("process " + obj.ObjectId() + (obj.IsInAction() ? " busy" : " idle"));
    }
    void RetainComponent(IComponent&) override {}
    void OnProcessedComponent(IComponent&) override {}
    void UpdateController(float) override {}
    void OnStartGame() override {}
    void OnExitGame() override {}
    std::vector<std::string> log;
};

// A tween behaviour that plays for a fixed number of frames.
class FrameTween : public Platform::Behaviour, public Tween::ITween {
public:
    std::string id;
    // Tests set this through AddTween; the default only matters for a tween added directly.
    int frames = 3;
    // Counts starts, not finished runs. Neither Stop nor FastForward lowers it, so it tells how
    // many counts asked for a run of their own.
    int plays = 0;
    const std::string& TweenId() const override { return id; }
    bool IsPlaying() const override { return m_left > 0; }
    void Setup() override {}
    // A call during a run starts the countdown afresh and still adds to the play count, so an
    // unwanted restart shows up in `plays`.
    void Play() override {
        ++plays;
        m_left = frames;
    }
    void Stop() override { m_left = 0; }
    void FastForward() override { m_left = 0; }
    bool UpdateTween(float) override {
        // Checked before the decrement so that an idle tween stays at zero instead of going
        // negative, which IsPlaying would also read as stopped but a later comparison with zero
        // would not.
        if (m_left == 0) return false;
        --m_left;
        // Returns true while frames remain. With frames = 3 the updates give true, true, false,
        // and IsPlaying turns false with that third update.
        return m_left > 0;
    }

private:
    // Frames left in the current run; zero means not playing.
    int m_left = 0;
};

// A 1000 x 1000 screen whose canvas maps it one to one (or scaled by its canvas scaler);
// Main fills it and is the scene's object root, layer group and main screen. Canvas
// position p under Main is screen point (500, 500) + p.
class DraggingTest : public ::testing::Test {
protected:
    // Length of one world step in seconds. Durations in the tests are chosen as multiples of it:
    // 0.4 is four frames, 0.2 is two.
    static constexpr float kDt = 0.1f;

    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        // Must come before MakeScene, which reads the screen size to size the canvas and Main.
        world.SetScreenSize({1000, 1000});
    }

    // Builds the canvas, Main, the event listener and the game controller, but starts nothing.
    // Tests add their own objects and set component fields between this call and Start, so that
    // the components find their settings in place when the scene starts. It can be called again
    // after the scene objects were destroyed, because it overwrites the pointers of the previous
    // scene.
    void MakeScene(float canvasScale = 1.0f) {
        canvas = world.CreateObject("Canvas");
        canvas->AddBehaviour<Platform::Canvas>();
        if (canvasScale != 1.0f) {
            auto scaler = std::make_unique<Platform::CanvasScaler>();
            // At a scale of 0.5 the reference is 1000 / 0.5 = 2000 units wide, so one screen pixel
            // is two canvas units. Main is given the same 2000 units and still covers the whole
            // screen.
            scaler->referenceResolution = world.ScreenSize() / canvasScale;
            canvas->AddBehaviour(std::move(scaler));
        } else {
            canvas->Rect().SetAnchors({0, 0}, {0, 0});
            canvas->Rect().SetSizeDelta(world.ScreenSize());
            // Anchored to the bottom left corner, the canvas is placed by its centre at (500,
            // 500). That is what makes a position under Main differ from its screen point by
            // exactly that offset.
            canvas->Rect().SetAnchoredPosition(world.ScreenSize() * 0.5f);
        }
        main = Box("Main", canvas, {0, 0}, world.ScreenSize() / canvasScale);
        // Made without an image so that it takes no pointer hits from the pieces. Several tests
        // find it again by the name "Listener" to use its PtdObject as the sender of a broadcast,
        // so the name has to stay in step with them.
        SceneObject* listener = Object("Listener", main, {0, 0}, {1, 1}, false);
        events = listener->AddBehaviour<EventLog>();
        SceneObject* game = world.CreateObject("Game");
        gc = game->AddBehaviour<PtdGameController>();
        gc->m_screenId = "drag";
        gc->m_mainScreen.Reset(main);
        gc->m_objectRoot = Platform::LayoutRectRef(main);
        gc->m_layerGroup = Platform::LayoutRectRef(main);
    }

    // Call it after all objects and settings are in place. The scene controller is started first
    // and the spy added afterwards, so the spy hears interactions but nothing of the start itself.
    // The ticker comes last, once there is a started controller for it to drive.
    void Start() {
        gc->StartSceneController(starter);
        auto spyOwned = std::make_unique<InteractionSpy>();
        // The raw pointer is taken before the move, because afterwards the unique_ptr is empty and
        // the game controller owns the spy.
        spy = spyOwned.get();
        gc->AddController(std::move(spyOwned));
        gc->Object().AddBehaviour<ControllerTicker>()->controller = gc;
    }

    // Creates a plain rectangle with no image and no PtdObject. Children line up in creation
    // order, which tests on sibling indices rely on.
    SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
        SceneObject* o = world.CreateObject(name, parent);
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetSizeDelta(size);
        return o;
    }
    // An interactive object; with an image it takes pointer hits.
    SceneObject* Object(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size, bool image = true) {
        SceneObject* o = Box(name, parent, pos, size);
        if (image) o->AddBehaviour<Platform::Image>();
        // The PtdObject is added after the image. Drag components are added later still, by the
        // test itself.
        o->AddBehaviour<PtdObject>();
        return o;
    }
    template <class T>
    T* Add(SceneObject* o) {
        return o->AddBehaviour<T>();
    }
    static PtdObject* Ptd(SceneObject* o) { return o->GetBehaviour<PtdObject>(); }
    // The position is relative to the current parent, so the same place on screen reads
    // differently after a lift or a return. A piece at (50, 0) in a tray at (-200, 0) reads (-150,
    // 0) once it is under Main.
    static Vector2 Pos(SceneObject* o) { return o->Rect().AnchoredPosition(); }
    FrameTween* AddTween(SceneObject* o, const std::string& id, int frames) {
        FrameTween* t = o->AddBehaviour<FrameTween>();
        t->id = id;
        t->frames = frames;
        return t;
    }

    void Step() { world.Step(kDt); }
    // Pointer input is only queued up to the world step that follows, so each helper sends one
    // event and then steps once. A test can therefore count frames by counting helper calls.
    void Press(Vector2 screen) {
        pointer = screen;
        world.Pointers().Down(0, screen);
        Step();
    }
    // A movement of zero still sends a move event and runs a step. Tests use this for a finger
    // that rests on the screen.
    void MoveBy(Vector2 d) {
        pointer += d;
        world.Pointers().Move(0, pointer);
        Step();
    }
    // Lifts the finger at the last position sent, so a release adds no movement of its own.
    void Release() {
        world.Pointers().Up(0, pointer);
        Step();
    }
    // Presses on the object's centre and moves past both drag thresholds: the drag has
    // started and the object has not moved yet. Every later MoveBy longer than 20 moves it.
    void PickUp(SceneObject* o) {
        // The world position serves directly as the screen point. The object must be the topmost
        // thing that takes hits at its centre, or the press goes elsewhere.
        Press(o->Rect().WorldPosition());
        MoveBy({30, 0});
    }

    Platform::World world;
    NoEngineStarter starter;
    SceneObject* canvas = nullptr;
    SceneObject* main = nullptr;
    PtdGameController* gc = nullptr;
    EventLog* events = nullptr;
    // Owned by the game controller and null until Start has run.
    InteractionSpy* spy = nullptr;
    // Last screen position sent; MoveBy adds to it and Release reuses it.
    Vector2 pointer;
};

// ---- PtdDraggable ----

TEST_F(DraggingTest, ADragLiftsThePieceOutOfItsParentAndFollowsTheFinger) {
    MakeScene();
    SceneObject* tray = Object("Tray", main, {-200, 0}, {400, 400});
    SceneObject* piece = Object("Piece", tray, {50, 0}, {100, 100});
    SceneObject* other = Object("Other", main, {300, 300}, {50, 50});
    auto* drag = Add<PtdDraggable>(piece);
    drag->m_hasBeginEv = true;
    // The flag and the event are separate settings: the flag switches the sending on, the event
    // says what is sent.
    drag->m_beginEv = BaseSenderEv("piece", "ev_begin");
    drag->m_hasEndEv = true;
    drag->m_endEv = BaseSenderEv("piece", "ev_end");
    Start();
    // The object parent is set up by the scene start, so this must hold before the drag for the
    // later null check to mean that the lift removed it.
    ASSERT_EQ(Ptd(piece)->Parent(), Ptd(tray));

    PickUp(piece);
    EXPECT_EQ(piece->Parent(), main) << "lifted under the object root";
    EXPECT_EQ(piece->SiblingIndex(), static_cast<int>(main->ChildCount()) - 1) << "drawn above the others";
    EXPECT_EQ(Ptd(piece)->Parent(), nullptr);
    EXPECT_TRUE(Ptd(piece)->IsInAction());
    EXPECT_TRUE(drag->HasDragged());
    EXPECT_EQ(Pos(piece), (Vector2{-150, 0})) << "same place on screen, now in Main's space";
    EXPECT_EQ(events->Ids(), "ev_begin");

    MoveBy({100, 40});
    MoveBy({-30, 25});
    // From (-150, 0) the two moves add (70, 65) in total. The 30 pixels spent on the pick-up are
    // not made up for.
    EXPECT_EQ(Pos(piece), (Vector2{-80, 65}));
    Release();
    EXPECT_FALSE(Ptd(piece)->IsInAction());
    EXPECT_FALSE(drag->HasDragged());
    EXPECT_EQ(Pos(piece), (Vector2{-80, 65})) << "a plain draggable stays where it is let go";
    EXPECT_EQ(events->Ids(), "ev_begin ev_end");
    EXPECT_EQ(spy->log, (std::vector<std::string>{"begin Piece", "process Piece busy"}))
        << "the controllers hear the release while the object is still busy";
    // A bystander on the same root must not be touched by the lift or the moves.
    EXPECT_EQ(Pos(other), (Vector2{300, 300}));
}

TEST_F(DraggingTest, MovementFollowsTheAxisSettingsAndTheCanvasScale) {
    struct Case {
        const char* name;
        bool horizontal;
        bool vertical;
        float canvasScale;
        Vector2 expected;  // after a finger movement of (100, 60) screen pixels
    };
    const Case cases[] = {
        {"free", false, false, 1.0f, {100, 60}},
        {"horizontal only", true, false, 1.0f, {100, 0}},
        {"vertical only", false, true, 1.0f, {0, 60}},
        {"both flags: horizontal wins", true, true, 1.0f, {100, 0}},
        {"canvas at half scale", false, false, 0.5f, {200, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene; MakeScene and Start then replace the pointers the fixture
        // kept to the old one.
        world.DestroySceneObjects();
        MakeScene(c.canvasScale);
        SceneObject* piece = Object("Piece", main, {0, 0}, {100, 100});
        auto* drag = Add<PtdDraggable>(piece);
        drag->m_onlyHorizontalMove = c.horizontal;
        drag->m_onlyVerticalMove = c.vertical;
        drag->m_parentRemains = true;
        Start();
        // The press uses the piece's screen position, so it also lands on the piece when the
        // canvas is scaled. At half scale the (100, 60) pixels that follow become 100 / 0.5 = 200
        // and 60 / 0.5 = 120 canvas units.
        PickUp(piece);
        MoveBy({100, 60});
        Release();
        EXPECT_EQ(Pos(piece), c.expected);
    }
}

TEST_F(DraggingTest, ParentAndSiblingCanBeKeptWhileDragging) {
    MakeScene();
    SceneObject* tray = Object("Tray", main, {-200, 0}, {400, 400});
    SceneObject* piece = Object("Piece", tray, {0, 0}, {100, 100});
    // A second child, created after the piece, gives the sibling check something to detect. If the
    // piece were raised to the front, its index would become 1 instead of staying 0.
    Box("Cover", tray, {150, 150}, {20, 20});
    auto* drag = Add<PtdDraggable>(piece);
    drag->m_parentRemains = true;
    drag->m_siblingRemains = true;
    Start();
    PickUp(piece);
    MoveBy({50, 0});
    EXPECT_EQ(piece->Parent(), tray);
    EXPECT_EQ(Ptd(piece)->Parent(), Ptd(tray));
    EXPECT_EQ(piece->SiblingIndex(), 0);
    // The position stays in the tray's space because the parent was kept, so the movement of 50
    // appears unconverted.
    EXPECT_EQ(Pos(piece), (Vector2{50, 0}));
    Release();
}

TEST_F(DraggingTest, AnInactiveOrBusyPieceIsNotPickedUp) {
    struct Case {
        const char* name;
        bool inactive;
        bool busy;
    };
    const Case cases[] = {{"inactive", true, false}, {"busy", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.DestroySceneObjects();
        MakeScene();
        SceneObject* piece = Object("Piece", main, {0, 0}, {100, 100});
        auto* drag = Add<PtdDraggable>(piece);
        drag->m_isInactive = c.inactive;
        // Both events are switched on so that the empty event list below proves a refusal, and not
        // merely that nothing was set up to be sent.
        drag->m_hasBeginEv = drag->m_hasEndEv = true;
        drag->m_beginEv = BaseSenderEv("piece", "ev_begin");
        drag->m_endEv = BaseSenderEv("piece", "ev_end");
        Start();
        // The mark is set after Start and just before the press, standing for some other action
        // that already occupies the object.
        Ptd(piece)->SetIsInAction(c.busy);
        PickUp(piece);
        MoveBy({100, 100});
        Release();
        EXPECT_EQ(Pos(piece), (Vector2{0, 0}));
        EXPECT_TRUE(events->heard.empty()) << events->Ids();
        EXPECT_TRUE(spy->log.empty());
        // In the busy case the mark belongs to someone else. If the refused drag cleared it at the
        // release, the other action would lose its hold on the object.
        EXPECT_EQ(Ptd(piece)->IsInAction(), c.busy) << "a refused drag leaves the busy mark alone";
    }
}

TEST_F(DraggingTest, ABorderPullsThePieceBackOneAxisPerStepXFirst) {
    MakeScene();
    // The border reaches 200 from its centre and the piece 50 from its own, so the piece's centre
    // may lie between -150 and 150 on both axes.
    SceneObject* border = Box("Border", main, {0, 0}, {400, 400});
    SceneObject* piece = Object("Piece", main, {0, 0}, {100, 100});
    auto* drag = Add<PtdDraggable>(piece);
    drag->m_isUsingBorder = true;
    drag->m_border = Platform::LayoutRectRef(border);
    Start();
    PickUp(piece);
    MoveBy({300, 300});
    EXPECT_EQ(Pos(piece), (Vector2{150, 300})) << "past the right and top edges: x first";
    // A move without distance is enough to trigger the outstanding correction: y goes from 300 to
    // 150 although the finger rests.
    MoveBy({0, 0});
    EXPECT_EQ(Pos(piece), (Vector2{150, 150})) << "y on the next step";
    // From (150, 150) this leads to (-350, 110). Only x is outside, so it is pulled to -150 and y
    // keeps its 110.
    MoveBy({-500, -40});
    EXPECT_EQ(Pos(piece), (Vector2{-150, 110})) << "the left edge";
    // With x already within its limits, y is corrected in the same step, from -290 to -150.
    MoveBy({0, -400});
    EXPECT_EQ(Pos(piece), (Vector2{-150, -150})) << "the bottom edge";
    Release();
    EXPECT_EQ(Pos(piece), (Vector2{-150, -150}));
}

TEST_F(DraggingTest, ADragWithoutSoundsOrAnAudioSystemIsSilentAndReportsNothing) {
    // Created before the scene so that messages from its construction and start are counted too.
    Platform::LogCapture log;
    MakeScene();
    SceneObject* piece = Object("Piece", main, {0, 0}, {100, 100});
    auto* drag = Add<PtdDraggable>(piece);
    // Only names are given, with nothing in the scene to play them, so both the begin and the end
    // of the drag pass through the sound code without a result.
    drag->m_beginDragSfx.m_sfxName = "pick";
    drag->m_endDragSfx.m_sfxName = "drop";
    Start();
    PickUp(piece);
    MoveBy({60, 0});
    Release();
    EXPECT_EQ(Pos(piece), (Vector2{60, 0}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning) + log.Count(Platform::LogLevel::Error), 0);
}

TEST_F(DraggingTest, ListenersAddedBeforeStayAndAGoneComponentIsNoLongerCalled) {
    MakeScene();
    SceneObject* piece = Object("Piece", main, {0, 0}, {100, 100});
    SceneObject* handle = Box("Handle", piece, {0, 0}, {10, 10});
    auto* drag = Add<PtdDraggable>(handle);  // a component on a plain child of the object
    drag->m_parentRemains = true;
    Start();
    int heardStarts = 0;
    // Added after the component has registered its own listeners, so both share the same list. The
    // count shows that the gesture handler keeps reporting swipes whatever happens to the
    // component.
    Ptd(piece)->Gestures()->OnStartSwipeListeners().Add([&](const UI::SwipeEventData&) { ++heardStarts; });
    PickUp(piece);
    MoveBy({50, 0});
    Release();
    EXPECT_EQ(Pos(piece), (Vector2{50, 0}));
    // Only the child with the component goes; the piece keeps its image, PtdObject and gesture
    // handler. The second drag must still be heard by the test's listener but no longer reach the
    // component.
    handle->Destroy();
    Step();
    PickUp(piece);
    MoveBy({50, 0});
    Release();
    EXPECT_EQ(heardStarts, 2);
    EXPECT_EQ(Pos(piece), (Vector2{50, 0})) << "the destroyed component moves nothing";
}

// ---- ResizeableImage ----

TEST_F(DraggingTest, TheTapAreaGrowsToTheReferenceButNeverBelowTheThreshold) {
    struct Case {
        Vector2 reference;
        Vector2 expected;
    };
    const Case cases[] = {{{20, 80}, {50, 80}}, {{120, 30}, {120, 50}}, {{10, 10}, {50, 50}}, {{200, 90}, {200, 90}}};
    MakeScene();
    for (const Case& c : cases) {
        SceneObject* reference = Box("Picture", main, {0, 0}, c.reference);
        SceneObject* target = Box("TapArea", main, {30, 40}, {1, 1});
        // Used on its own here, outside any draggable and without starting the scene, since Resize
        // needs only its two image references.
        ResizeableImage area;
        area.m_reference.Reset(reference->AddBehaviour<Platform::Image>());
        area.m_target.Reset(target->AddBehaviour<Platform::Image>());
        area.Resize();
        EXPECT_EQ(target->Rect().RectSize(), c.expected) << c.reference.x << "x" << c.reference.y;
        EXPECT_EQ(Pos(target), (Vector2{30, 40})) << "resized about its pivot";
        area.m_reference.Reset();
        // Seven is below the threshold on purpose. Were the minimum applied without a reference,
        // the target would grow to 50 here.
        area.m_target->Object().Rect().SetSizeDelta({7, 7});
        area.Resize();
        EXPECT_EQ(target->Rect().RectSize(), (Vector2{7, 7})) << "without a reference nothing changes";
    }
}

TEST_F(DraggingTest, TheTapAreaIsResizedWhenTheDraggableStarts) {
    MakeScene();
    SceneObject* piece = Object("Piece", main, {0, 0}, {30, 30});
    SceneObject* tap = Box("Tap", piece, {0, 0}, {30, 30});
    auto* drag = Add<PtdDraggable>(piece);
    // The reference is 30 x 30, under the threshold on both axes, so the resize shows as 50 x 50
    // directly after Start, with no press needed.
    drag->m_tapArea.m_reference.Reset(piece->GetBehaviour<Platform::Image>());
    drag->m_tapArea.m_target.Reset(tap->AddBehaviour<Platform::Image>());
    Start();
    EXPECT_EQ(tap->Rect().RectSize(), (Vector2{50, 50}));
}

// ---- PtdDragSnapBack ----

class SnapBackTest : public DraggingTest {
protected:
    // With a parent, the piece sits in the tray at (-200, -100) and its home in the tray's space
    // is (50, 20), which is (-150, -80) under Main. Without one it hangs directly under Main,
    // which carries no PtdObject, so there is no parent object to return to.
    void Build(bool withParent) {
        MakeScene();
        tray = Object("Tray", main, {-200, -100}, {400, 400});
        piece = Object("Piece", withParent ? tray : main, {50, 20}, {100, 100});
        snap = Add<PtdDragSnapBack>(piece);
        snap->m_snapBackDuration = 0.4f;  // four frames
        snap->m_setDefaultEv.m_type = EventScope::Global;
        snap->m_setDefaultEv.m_eventId = "ev_home_here";
        snap->m_setDefaultEv.m_senderId = "tester";
        snap->m_snapBackEv.m_type = EventScope::Global;
        snap->m_snapBackEv.m_eventId = "ev_go_home";
        snap->m_snapBackEv.m_senderId = "tester";
        Start();
    }
    // The sender id must match the one given to the receiver events in Build, or the component
    // does not react. The Listener's object does the sending, not the piece.
    void Send(const std::string& eventId) {
        gc->BroadcastEvent(*Ptd(main->FindChild("Listener")), BaseSenderEv("tester", eventId));
    }
    SceneObject* tray = nullptr;
    SceneObject* piece = nullptr;
    PtdDragSnapBack* snap = nullptr;
};

TEST_F(SnapBackTest, AReleasedPieceGlidesHomeLinearlyAndIsBusyUntilItArrives) {
    Build(true);
    PickUp(piece);
    MoveBy({300, 200});
    EXPECT_EQ(piece->Parent(), main);
    Release();
    // Back under the tray at once, at the same place on screen; the glide's first update
    // (in the release frame) passes its zero delay.
    EXPECT_EQ(piece->Parent(), tray);
    EXPECT_EQ(Ptd(piece)->Parent(), Ptd(tray));
    EXPECT_TRUE(Ptd(piece)->IsInAction());
    EXPECT_TRUE(snap->IsSnappingBack());
    // Dragged by (300, 200) under Main, the piece is at (150, 120) there, which is (350, 220) in
    // the tray's space. The way home to (50, 20) is thus (-300, -200), and each of the four frames
    // covers (-75, -50).
    EXPECT_EQ(Pos(piece), (Vector2{350, 220}));
    Step();
    EXPECT_NEAR(Pos(piece).x, 275, 1e-3) << "a quarter of the way after one of four frames";
    EXPECT_NEAR(Pos(piece).y, 170, 1e-3);
    Step();
    EXPECT_NEAR(Pos(piece).x, 200, 1e-3) << "halfway after two";
    EXPECT_NEAR(Pos(piece).y, 120, 1e-3);

    // A swipe while it is on its way moves nothing; its end restarts the return from here.
    PickUp(piece);
    MoveBy({100, 0});
    EXPECT_EQ(piece->Parent(), tray);
    Release();
    // The return begun by the release takes four frames again, so six steps are enough with some
    // to spare.
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_EQ(Pos(piece), (Vector2{50, 20}));
    EXPECT_FALSE(Ptd(piece)->IsInAction());
    EXPECT_FALSE(snap->IsSnappingBack());

    PickUp(piece);
    MoveBy({-100, 0});
    EXPECT_EQ(piece->Parent(), main) << "home again, it can be picked up";
    Release();
}

TEST_F(SnapBackTest, APieceThatHadNoParentObjectStaysWhereItIsLetGo) {
    Build(false);
    PickUp(piece);
    MoveBy({100, 0});
    Release();
    Step();
    // 50 + 100, with y unchanged. One more step after the release would already show the start of
    // a glide if there were one.
    EXPECT_EQ(Pos(piece), (Vector2{150, 20}));
    EXPECT_FALSE(Ptd(piece)->IsInAction());
}

TEST_F(SnapBackTest, ASwipeRefusedAtItsStartStillEndsWithTheReturnHome) {
    Build(true);
    // The origin was taken at the start, so moving the rectangle directly does not change where
    // home is.
    piece->Rect().SetAnchoredPosition({-100, -100});  // pushed away by something else
    snap->SetIsActive(false);
    PickUp(piece);
    MoveBy({50, 0});
    EXPECT_EQ(Pos(piece), (Vector2{-100, -100}));
    Release();
    // One frame for the start of the glide and four for the way itself.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Pos(piece), (Vector2{50, 20}));
    EXPECT_TRUE(spy->log.empty()) << "no drag took place";
}

TEST_F(SnapBackTest, TheOriginCanBeMovedAndAReturnRequestedOneFrameLater) {
    Build(true);
    piece->Rect().SetAnchoredPosition({-30, 60});
    Send("ev_home_here");
    EXPECT_EQ(snap->OriginPos(), (Vector2{-30, 60}));
    // Puts the piece under another parent without a drag, so the return has to restore the parent
    // as well as the position.
    piece->SetParent(main, true);
    piece->Rect().SetAnchoredPosition({400, 400});
    Send("ev_go_home");
    EXPECT_EQ(piece->Parent(), main) << "nothing happens in the frame of the request";
    Step();
    EXPECT_EQ(piece->Parent(), tray) << "the return starts on the next frame";
    EXPECT_TRUE(Ptd(piece)->IsInAction());
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_EQ(Pos(piece), (Vector2{-30, 60}));
    EXPECT_FALSE(Ptd(piece)->IsInAction());

    // Deactivated only after the first return has finished, so that the earlier steps do not
    // depend on it.
    snap->SetIsActive(false);
    piece->Rect().SetAnchoredPosition({10, 10});
    Send("ev_go_home");
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_EQ(Pos(piece), (Vector2{10, 10})) << "an inactive component ignores the request";
}

TEST_F(SnapBackTest, APieceThatSatInAnAreaOfItsParentReturnsIntoThatArea) {
    MakeScene();
    SceneObject* tray = Object("Tray", main, {-200, -100}, {400, 400});
    // The slot has no PtdObject, so the piece's object parent is the tray while its transform
    // parent is the slot. The return has to remember the two separately, or the piece would end up
    // directly under the tray.
    SceneObject* slot = Box("Slot", tray, {100, 100}, {150, 150});
    SceneObject* piece = Object("Piece", slot, {0, 0}, {100, 100});
    Add<PtdDragSnapBack>(piece)->m_snapBackDuration = 0.0f;
    Start();
    ASSERT_EQ(Ptd(piece)->Parent(), Ptd(tray));
    PickUp(piece);
    MoveBy({200, 0});
    Release();
    Step();
    EXPECT_EQ(piece->Parent(), slot);
    EXPECT_EQ(Pos(piece), (Vector2{0, 0}));
    // The slot lies at (-200, -100) + (100, 100) = (-100, 0) under Main, which is (400, 500) on
    // the screen.
    EXPECT_EQ(piece->Rect().WorldPosition(), (Vector2{400, 500})) << "where it was on screen before";
}

// ---- PtdDragCol ----

TEST_F(SnapBackTest, ADragColDropsOnTheFirstTargetItTouchesAndStaysLockedUntilSentHome) {
    MakeScene();
    SceneObject* tray = Object("Tray", main, {-300, 0}, {200, 200});
    SceneObject* piece = Object("Piece", tray, {0, 0}, {100, 100});
    SceneObject* bowl = Box("Bowl", main, {0, 0}, {100, 100});
    SceneObject* plate = Box("Plate", main, {20, 0}, {100, 100});
    auto* col = Add<PtdDragCol>(piece);
    col->m_snapBackDuration = 0.2f;
    // Plate is listed before Bowl although Bowl was created first, so the expected event tells
    // list order from creation order.
    col->m_dropTargets = {Platform::LayoutRectRef(plate), Platform::LayoutRectRef(bowl)};
    // The id is only a prefix: the name of the touched target is appended, giving "ev_drop_Plate".
    col->m_successDropEv = BaseSenderEv("piece", "ev_drop_");
    col->m_snapBackEv.m_type = EventScope::Global;
    col->m_snapBackEv.m_eventId = "ev_go_home";
    col->m_snapBackEv.m_senderId = "tester";
    col->m_hasEndEv = true;
    col->m_endEv = BaseSenderEv("piece", "ev_end");
    Start();

    PickUp(piece);
    MoveBy({100, 0});
    EXPECT_TRUE(events->heard.empty()) << "not there yet: " << events->Ids();
    // The first move left the piece at -200 with its right edge at -150. This one takes it to -60
    // with the edge at -10, past the left edges of Bowl at -50 and Plate at -30.
    MoveBy({140, 0});  // the piece now touches both targets
    EXPECT_EQ(events->Ids(), "ev_drop_Plate ev_end") << "the first listed target only, then the drag ends";
    ASSERT_FALSE(events->heard.empty());
    EXPECT_EQ(events->heard[0].senderId, "piece");
    EXPECT_TRUE(col->IsSwipeLocked());
    EXPECT_FALSE(Ptd(piece)->IsInAction());
    const Vector2 touched = Pos(piece);
    EXPECT_EQ(touched, (Vector2{-60, 0}));
    // The finger is still down after the drop has ended the drag. These moves and the release must
    // not revive it, which is why the spy still shows a single begin and process pair.
    MoveBy({200, 200});
    Release();
    Step();
    EXPECT_EQ(Pos(piece), touched) << "locked: neither moved nor sent home by the release";
    EXPECT_EQ(piece->Parent(), main);
    EXPECT_EQ(spy->log, (std::vector<std::string>{"begin Piece", "process Piece busy"}));

    PickUp(piece);
    MoveBy({100, 0});
    Release();
    EXPECT_EQ(Pos(piece), touched) << "still locked";

    gc->BroadcastEvent(*Ptd(main->FindChild("Listener")), BaseSenderEv("tester", "ev_go_home"));
    // The request is only acted on in the next frame, and the lock must hold throughout the
    // two-frame return, so it is checked before the piece is home.
    Step();
    EXPECT_TRUE(col->IsSwipeLocked()) << "unlocked only when the return ends";
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(piece->Parent(), tray);
    EXPECT_EQ(Pos(piece), (Vector2{0, 0}));
    EXPECT_FALSE(col->IsSwipeLocked());
    EXPECT_FALSE(Ptd(piece)->IsInAction());
    PickUp(piece);
    MoveBy({50, 0});
    EXPECT_EQ(piece->Parent(), main) << "can be dragged again";
    Release();
}

// ---- PtdDragDrop ----

TEST_F(DraggingTest, ADragDropSucceedsOnItsTargetAndFailsElsewhere) {
    struct Case {
        const char* name;
        bool onTarget;
        bool snapBackOnSuccess;
        float duration;
        // Decides whether the piece starts in the tray or at the same screen place directly under
        // Main, with no object to return to.
        bool hasOriginParent;
        int successEvents, failEvents;
        bool endsUnderTray;
        Vector2 endPos;  // in the space of its final parent
        // True where a return runs after the release, since the piece stays busy until that ends.
        bool busyAfterRelease;
    };
    // The piece starts at (0, 0) in the tray at (-300, 0) and is moved by (300, 0) (onto
    // the target at (0, 0)) or by (300, 300) (beside it).
    const Case cases[] = {
        {"hit", true, false, 0.2f, true, 1, 0, false, {0, 0}, false},
        {"hit, back on success", true, true, 0.2f, true, 1, 0, false, {0, 0}, true},
        {"miss, back home", false, false, 0.2f, true, 0, 1, true, {0, 0}, true},
        {"miss, no return", false, false, -1.0f, true, 0, 1, false, {0, 300}, false},
        {"miss, no origin parent", false, false, 0.2f, false, 0, 0, false, {0, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.DestroySceneObjects();
        MakeScene();
        SceneObject* tray = Object("Tray", main, {-300, 0}, {200, 200});
        SceneObject* piece = Object("Piece", c.hasOriginParent ? tray : main,
                                    c.hasOriginParent ? Vector2{0, 0} : Vector2{-300, 0}, {100, 100});
        SceneObject* target = Box("Target", main, {0, 0}, {120, 120});
        auto* drop = Add<PtdDragDrop>(piece);
        drop->m_dropTarget = Platform::LayoutRectRef(target);
        drop->m_snapBackDuration = c.duration;
        drop->m_snapBackOnSuccess = c.snapBackOnSuccess;
        drop->m_hasSuccessDropEv = drop->m_hasFailDropEv = true;
        drop->m_successDropEv = BaseSenderEv("piece", "ev_success");
        drop->m_failedDropEv = BaseSenderEv("piece", "ev_fail");
        Start();
        PickUp(piece);
        MoveBy({150, 0});
        // A miss ends at (0, 300): the piece's lower edge is at 250, well above the target's upper
        // edge at 60.
        MoveBy({150, c.onTarget ? 0.0f : 300.0f});
        Release();
        EXPECT_EQ(events->Count("ev_success"), c.successEvents);
        EXPECT_EQ(events->Count("ev_fail"), c.failEvents);
        EXPECT_EQ(Ptd(piece)->IsInAction(), c.busyAfterRelease);
        // A duration of 0.2 is two frames, so four steps bring every return to its end before the
        // final state is checked.
        for (int i = 0; i < 4; ++i) Step();
        EXPECT_EQ(piece->Parent(), c.endsUnderTray ? tray : main);
        EXPECT_EQ(Ptd(piece)->Parent(), c.endsUnderTray ? Ptd(tray) : nullptr);
        EXPECT_EQ(Pos(piece), c.endPos);
        EXPECT_FALSE(Ptd(piece)->IsInAction());
        EXPECT_FALSE(drop->IsSnappingBack());
    }
}

TEST_F(DraggingTest, AReleaseWithNoColliderAroundEndsTheDragCleanly) {
    Platform::LogCapture log;
    MakeScene();
    SceneObject* piece = Object("Piece", main, {0, 0}, {100, 100});
    auto* drop = Add<PtdDragDrop>(piece);
    // The target covers 395 to 405 on both axes. The piece never gets further right than 170, so
    // no round can touch it.
    drop->m_dropTarget = Platform::LayoutRectRef(Box("Far", main, {400, 400}, {10, 10}));
    Start();
    for (int round = 0; round < 3; ++round) {
        PickUp(piece);
        MoveBy({40, 0});
        Release();
        Step();
    }
    // Three rounds of 40 each. The position carries over because every pick-up starts from where
    // the piece was last left.
    EXPECT_EQ(Pos(piece), (Vector2{120, 0})) << "no parent object: every miss stays where it is";
    EXPECT_FALSE(Ptd(piece)->IsInAction());
    // Two entries, begin and process, for each of the three drags; a drag that did not end
    // properly would leave fewer.
    EXPECT_EQ(spy->log.size(), 6u);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

// ---- PtdDragStay ----

class RubbingTest : public DraggingTest {};

TEST_F(RubbingTest, HoldingOnTheTargetCountsOncePerRunOfItsTween) {
    MakeScene();
    SceneObject* sponge = Object("Sponge", main, {-200, 0}, {100, 100});
    // No image on the plate, so it can be rubbed over without ever taking the press from the
    // sponge.
    SceneObject* plate = Object("Plate", main, {0, 0}, {100, 100}, false);
    FrameTween* wobble = AddTween(plate, "tw_wobble", 3);
    auto* stay = Add<PtdDragStay>(sponge);
    stay->m_target.Reset(Ptd(plate));
    stay->m_onCollidingTweenId = "TW_WOBBLE";  // ids match ignoring case
    stay->m_maxCount = 3;
    stay->m_hasCounterEv = true;
    stay->m_onIncrementedEv = BaseSenderEv("sponge", "ev_rub");
    stay->m_hasCounterWithNumberEv = true;
    stay->m_onIncrementedWithNumberEv = BaseSenderEv("sponge", "ev_rub_");
    stay->m_hasExceedMaxEv = true;
    stay->m_onExceedMaxEv = BaseSenderEv("sponge", "ev_clean");
    stay->m_onResetCounterEv.m_type = EventScope::Global;
    stay->m_onResetCounterEv.m_eventId = "ev_dirty";
    stay->m_onResetCounterEv.m_senderId = "tester";
    Start();

    PickUp(sponge);
    // The sponge moves to x = -50, where its right edge at 0 has passed the plate's left edge at
    // -50. The first count happens on contact, in this very step.
    MoveBy({150, 0});  // now over the plate
    EXPECT_EQ(stay->Counter(), 1);
    // The finger rests: a move event without movement on each frame.
    for (int i = 0; i < 12; ++i) MoveBy({0, 0});
    EXPECT_EQ(stay->Counter(), 3) << "paced by the tween, then capped";
    EXPECT_EQ(wobble->plays, 3);
    // Each count sends the plain event and then the numbered one, whose id gets the new count
    // appended. The event for the maximum follows the third pair, once.
    EXPECT_EQ(events->Ids(), "ev_rub ev_rub_1 ev_rub ev_rub_2 ev_rub ev_rub_3 ev_clean");
    Release();

    gc->BroadcastEvent(*Ptd(main->FindChild("Listener")), BaseSenderEv("tester", "ev_dirty"));
    EXPECT_EQ(stay->Counter(), 0);
    // Placed in the middle of the plate so that only the inactive state can keep the counter at
    // zero.
    Ptd(sponge)->RootTransform()->SetAnchoredPosition({0, 0});
    stay->SetIsActive(false);
    Press(sponge->Rect().WorldPosition());
    // The moves alternate by 25 pixels, enough to register as real movement, while the sponge
    // would remain over the plate.
    for (int i = 0; i < 6; ++i) MoveBy({0, i % 2 ? 25.0f : -25.0f});
    Release();
    EXPECT_EQ(stay->Counter(), 0) << "an inactive component counts nothing, even over the target";
}

// ---- PtdDragCounter and PtdDragCounterReceiver ----

class DragCounterTest : public DraggingTest {
protected:
    // The brush starts at x = -400 under Main, so a move of 300 puts it on Left and one of 500 on
    // Right. Being 60 wide, it cannot touch both at once.
    void Build() {
        MakeScene();
        SceneObject* home = Object("Shelf", main, {-400, 0}, {150, 150});
        brush = Object("Brush", home, {0, 0}, {60, 60});
        left = Object("Left", main, {-100, 0}, {100, 100}, false);
        right = Object("Right", main, {100, 0}, {100, 100}, false);
        leftTween = AddTween(left, "tw_count", 2);
        AddTween(right, "tw_count", 2);
        counter = Add<PtdDragCounter>(brush);
        // No glide: the return is over within the next step after a release.
        counter->m_snapBackDuration = 0.0f;
        counter->m_tweenCount = "tw_count";
        counter->m_onAllCounterDoneEv = BaseSenderEv("brush", "ev_all_done");
        for (SceneObject* t : {left, right}) {
            auto* receiver = Add<PtdDragCounterReceiver>(t);
            receiver->m_maxCounter = 2;
            // Each receiver reports its own maximum under its own name, e.g. "ev_full_Left", so
            // tests can tell the two apart.
            receiver->m_evExceedCounter = BaseSenderEv(t->Name(), "ev_full_" + t->Name());
            BaseReceiverEv reset;
            reset.m_type = EventScope::Global;
            reset.m_eventId = "ev_reset";
            reset.m_senderId = "tester";
            // The resets belong to the receivers, not to the counter; one broadcast reaches both
            // of them.
            receiver->m_evResetCount = {reset};
            counter->m_targets.emplace_back(receiver);
        }
        Start();
    }
    PtdDragCounterReceiver* Receiver(SceneObject* o) { return o->GetBehaviour<PtdDragCounterReceiver>(); }

    SceneObject* brush = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    FrameTween* leftTween = nullptr;
    PtdDragCounter* counter = nullptr;
};

TEST_F(DragCounterTest, RubbingFillsEveryReceiverAndThenTheCounterIsDone) {
    Build();
    PickUp(brush);
    MoveBy({300, 0});  // over Left
    EXPECT_EQ(Receiver(left)->Counter(), 1);
    EXPECT_TRUE(Receiver(left)->IsPlaying());
    // Six steps hold more than two runs of the two-frame tween, so without the cap there would be
    // time for a third count.
    for (int i = 0; i < 6; ++i) MoveBy({0, 0});
    EXPECT_EQ(Receiver(left)->Counter(), 2) << "one count per tween run, capped at the maximum";
    EXPECT_EQ(leftTween->plays, 2);
    EXPECT_EQ(events->Count("ev_full_Left"), 1);
    // One full receiver is not enough; the counter is done only when both are.
    EXPECT_FALSE(counter->IsDone());
    Release();
    Step();
    EXPECT_EQ(brush->Parent()->Name(), "Shelf") << "home after each rub";

    PickUp(brush);
    MoveBy({500, 0});  // over Right
    for (int i = 0; i < 6; ++i) MoveBy({0, 0});
    EXPECT_EQ(Receiver(right)->Counter(), 2);
    EXPECT_TRUE(counter->IsDone());
    EXPECT_EQ(events->Count("ev_all_done"), 1);
    const Vector2 doneAt = Pos(brush);
    // The finger is still down from the rub. Being done stops the movement but not the gesture, so
    // the release must still end the drag and clear the busy mark.
    MoveBy({-200, 0});
    EXPECT_EQ(Pos(brush), doneAt) << "done: swiping moves nothing";
    Release();
    Step();
    EXPECT_FALSE(Ptd(brush)->IsInAction()) << "the drag still ended";
    EXPECT_EQ(brush->Parent(), main) << "done: no return home";
    EXPECT_EQ(spy->log.back(), "process Brush busy");

    gc->BroadcastEvent(*Ptd(main->FindChild("Listener")), BaseSenderEv("tester", "ev_reset"));
    // Done follows from the receivers' counts, so emptying them is enough to make the counter
    // usable again.
    EXPECT_FALSE(counter->IsDone());
    EXPECT_EQ(Receiver(left)->Counter(), 0);
    PickUp(brush);
    MoveBy({-50, 0});
    EXPECT_TRUE(counter->HasDragged()) << "after a reset it can be picked up again";
    Release();
}

TEST_F(DragCounterTest, AResetLeavesACountTweenThatIsStillPlaying) {
    Build();
    PickUp(brush);
    MoveBy({300, 0});
    ASSERT_TRUE(Receiver(left)->IsPlaying());
    // Sent in the middle of a rub, with the finger down and the brush still on Left, so the count
    // is cleared while the pacing tween runs on.
    gc->BroadcastEvent(*Ptd(main->FindChild("Listener")), BaseSenderEv("tester", "ev_reset"));
    EXPECT_EQ(Receiver(left)->Counter(), 0);
    EXPECT_TRUE(Receiver(left)->IsPlaying());
    EXPECT_TRUE(leftTween->IsPlaying());
    MoveBy({0, 0});
    EXPECT_EQ(Receiver(left)->Counter(), 0) << "the running tween still paces the next count";
    // The two-frame run has ended by now, so this step counts and starts a new run, which in turn
    // holds back the step after it.
    MoveBy({0, 0});
    EXPECT_EQ(Receiver(left)->Counter(), 1) << "the next count, with its own tween run";
    EXPECT_TRUE(Receiver(left)->IsPlaying());
    MoveBy({0, 0});
    EXPECT_EQ(Receiver(left)->Counter(), 1);
    Release();
}

TEST_F(DragCounterTest, AReceiverWithoutItsTweenCountsUnpacedAndSaysSoOnce) {
    Platform::LogCapture log;
    Build();
    // Changed after Build has already started the scene, so the name has to be looked up when a
    // count takes place and not once at the start.
    counter->m_tweenCount = "tw_missing";
    PickUp(brush);
    MoveBy({300, 0});
    MoveBy({0, 0});
    // Three contact steps with nothing to pace them would give three counts; the maximum of two
    // stops the last.
    MoveBy({0, 0});
    EXPECT_EQ(Receiver(left)->Counter(), 2);
    EXPECT_FALSE(Receiver(left)->IsPlaying());
    EXPECT_EQ(events->Count("ev_full_Left"), 1);
    // Both counts miss the tween, but the message is expected only for the first, so that rubbing
    // does not fill the log.
    EXPECT_EQ(log.CountContaining("has no tween \"tw_missing\""), 1);
    Release();
}

}  // namespace
}  // namespace Velmora::Pretend
