/*
 * Drives a World with synthetic pointer input and checks which relay hears which events, and which
 * object a screen point hits. Input calls are queued on world.Pointers() and routed by the next
 * world.Step, so a test queues, steps and then reads the log. Listeners added by the fixture
 * append each delivery to that shared log, and Sequence turns it into one line of text to compare.
 * Hit tests skip the log and ask HitTest directly, with no frame in between. The last test leaves
 * the fixture out and calls Dispatch on a relay, to check listener lists that change during
 * delivery.
 */
#include "platform/PointerInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/PlatformTypes.h"
#include "platform/PointerEventRelay.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

using T = PointerEventType;

// A copy of one delivery, taken inside the listener, so a test can examine it after the frame is
// over and even after the relay's object is destroyed.
struct Received {
    T type;
    std::string relay;  // name of the relay's object
    int pointer;
    Vector2 pos;
    Vector2 delta;
    Vector2 press;
};

const char* TypeText(T t) {
    switch (t) {
        case T::Down: return "Down";
        case T::Up: return "Up";
        case T::Click: return "Click";
        case T::BeginDrag: return "BeginDrag";
        case T::Drag: return "Drag";
        case T::EndDrag: return "EndDrag";
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return "?";
}

// "Down Up Click": the order of event types, easy to read in a failure.
std::string Sequence(const std::vector<Received>& log) {
    std::string out;
    for (const Received& r : log) {
        // The separator goes in front of every entry but the first, so an empty log gives "" and
        // there is no trailing space to allow for in expected strings.
        if (!out.empty()) out += ' ';
        out += TypeText(r.type);
    }
    return out;
}

// Scene shared by the pointer tests: a 1000 x 1000 screen with one root, the canvas, that fills
// it. A position relative to the canvas is therefore also a screen position, which lets tests use
// the same numbers for layout and for touches. The canvas has no image, so a point that misses all
// boxes hits nothing.
class PointerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        world.SetScreenSize({1000, 1000});
        canvas = world.CreateObject("Canvas");
        FillParent(*canvas);
    }

    static void FillParent(SceneObject& o) {
        // Anchors on opposite corners with no extra size make the rectangle equal to the parent's,
        // here 0..1000 both ways for a root object.
        o.Rect().SetAnchors({0, 0}, {1, 1});
        o.Rect().SetSizeDelta({0, 0});
    }

    // A rectangle centred on a point given relative to the parent's bottom-left corner
    // (screen pixels for children of the full-screen canvas).
    SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 centre, Vector2 size) {
        SceneObject* o = world.CreateObject(name, parent);
        // Both anchors sit on the parent's bottom-left corner, so the position is a plain offset
        // from it and the size delta is the full size. Centre (500, 500) with size (200, 200) on
        // the canvas covers 400..600 both ways.
        o->Rect().SetAnchors({0, 0}, {0, 0});
        o->Rect().SetAnchoredPosition(centre);
        o->Rect().SetSizeDelta(size);
        return o;
    }

    // The image is what makes the box a target for hits; a plain Box lays out its children but is
    // passed over by the hit test.
    SceneObject* ImageBox(const std::string& name, SceneObject* parent, Vector2 centre, Vector2 size) {
        SceneObject* o = Box(name, parent, centre, size);
        o->AddBehaviour<Image>();
        return o;
    }

    // Adds a relay that logs under the object's name. The relay is returned so that a test can
    // disable it, destroy it or add further listeners.
    PointerEventRelay* Relay(SceneObject* o) {
        auto* relay = o->AddBehaviour<PointerEventRelay>();
        Listen(relay, o->Name());
        return relay;
    }

    void Listen(PointerEventRelay* relay, const std::string& name) {
        for (T t : {T::Down, T::Up, T::Click, T::BeginDrag, T::Drag, T::EndDrag}) {
            // The logged type is the one the listener was registered for, captured by value in
            // each turn of the loop. Key 1 is used for all six types, so a test that adds its own
            // listener to such a relay takes another key.
            relay->AddListener(t, 1, [this, t, name](const PointerEventData& d) {
                log.push_back({t, name, d.pointerId, d.position, d.delta, d.pressPosition});
            });
        }
    }

    // Advances one frame, in which the queued pointer events are routed.
    void Step() { world.Step(1.0f / 60.0f); }
    // Down, Move and Up each queue one event and run a frame, so consecutive calls land in
    // separate frames. Tests that need several events in one frame call world.Pointers()
    // themselves and step once.
    void Down(Vector2 p, int id = 0) {
        world.Pointers().Down(id, p);
        Step();
    }
    void Move(Vector2 p, int id = 0) {
        world.Pointers().Move(id, p);
        Step();
    }
    void Up(Vector2 p, int id = 0) {
        world.Pointers().Up(id, p);
        Step();
    }
    std::string HitName(Vector2 p) {
        // Runs at once on the current scene, so a change to the layout or to a flag must show in
        // the result without a Step.
        SceneObject* hit = world.Pointers().HitTest(p);
        return hit ? hit->Name() : "none";
    }

    World world;
    SceneObject* canvas = nullptr;
    // Deliveries of all relays in the order they happened. Tests with several phases clear it in
    // between.
    std::vector<Received> log;
};

// Vectors as text, so that a failure reads as numbers; the values compared are exact.
std::string P(Vector2 v) {
    char buf[64];
    // Nine significant digits are enough to tell any two different floats apart, so equal text
    // means equal values.
    std::snprintf(buf, sizeof buf, "(%.9g, %.9g)", v.x, v.y);
    return buf;
}

// Uses non-fatal checks, so one wrong event reports all its differing fields together. Callers
// index the log, so they first assert its sequence; otherwise a missing event would mean reading
// past the end.
void ExpectEvent(const Received& r, T type, Vector2 pos, Vector2 delta, Vector2 press) {
    SCOPED_TRACE(TypeText(type));
    EXPECT_STREQ(TypeText(r.type), TypeText(type));
    EXPECT_EQ(P(r.pos), P(pos));
    EXPECT_EQ(P(r.delta), P(delta));
    EXPECT_EQ(P(r.press), P(press));
}

// ---- event order ----

TEST_F(PointerInputTest, TapSendsDownUpClick) {
    Relay(ImageBox("Button", canvas, {500, 500}, {200, 200}));
    Down({510, 490});
    ASSERT_EQ(Sequence(log), "Down");
    Up({510, 490});
    ASSERT_EQ(Sequence(log), "Down Up Click");
    ExpectEvent(log[0], T::Down, {510, 490}, {0, 0}, {510, 490});
    ExpectEvent(log[1], T::Up, {510, 490}, {0, 0}, {510, 490});
    ExpectEvent(log[2], T::Click, {510, 490}, {0, 0}, {510, 490});
    EXPECT_EQ(log[0].relay, "Button");
    EXPECT_EQ(log[0].pointer, 0);
}

// A press and release that both arrive between two frames must still give a full tap, with neither
// event merged or dropped.
TEST_F(PointerInputTest, EventsQueuedInOneFrameAreRoutedInOrder) {
    Relay(ImageBox("Button", canvas, {500, 500}, {200, 200}));
    world.Pointers().Down(0, {500, 500});
    world.Pointers().Up(0, {500, 500});
    EXPECT_TRUE(log.empty()) << "nothing is routed before the frame's input phase";
    Step();
    EXPECT_EQ(Sequence(log), "Down Up Click");
    EXPECT_FALSE(world.Pointers().AnyPressed());
}

TEST_F(PointerInputTest, DragPastThresholdReleasedOverThePressedObject) {
    Relay(ImageBox("Button", canvas, {500, 500}, {400, 400}));
    Down({500, 500});
    Move({504, 503});  // 5 px: still a press
    EXPECT_EQ(Sequence(log), "Down");
    Move({520, 500});  // 20 px: the drag begins with this move
    Move({530, 510});
    Up({540, 510});
    // The move that crosses the threshold sends BeginDrag and the first Drag with the same data.
    // The release at (540, 510) is still inside the box, 300..700, so a click follows even though
    // the pointer dragged, and EndDrag comes last.
    ASSERT_EQ(Sequence(log), "Down BeginDrag Drag Drag Up Click EndDrag");
    const Vector2 press{500, 500};
    ExpectEvent(log[0], T::Down, press, {0, 0}, press);
    // The delta is since the previous event of the pointer, including the move under the threshold.
    ExpectEvent(log[1], T::BeginDrag, {520, 500}, {16, -3}, press);
    ExpectEvent(log[2], T::Drag, {520, 500}, {16, -3}, press);
    ExpectEvent(log[3], T::Drag, {530, 510}, {10, 10}, press);
    ExpectEvent(log[4], T::Up, {540, 510}, {10, 0}, press);
    ExpectEvent(log[5], T::Click, {540, 510}, {10, 0}, press);
    ExpectEvent(log[6], T::EndDrag, {540, 510}, {10, 0}, press);
}

// The button covers 400..600, so both moves and the release are outside it. The relay chosen at
// the press keeps receiving them all; only the click is withheld.
TEST_F(PointerInputTest, DragReleasedOutsideGivesNoClick) {
    Relay(ImageBox("Button", canvas, {500, 500}, {200, 200}));
    Down({500, 500});
    Move({650, 500});  // off the button: the press keeps its relay
    Move({900, 900});
    Up({900, 900});
    ASSERT_EQ(Sequence(log), "Down BeginDrag Drag Drag Up EndDrag");
    for (const Received& r : log) EXPECT_EQ(r.relay, "Button");
    // The delta runs from the previous move, (900 - 650, 900 - 500) = (250, 400), while the press
    // position stays where the pointer went down.
    ExpectEvent(log[3], T::Drag, {900, 900}, {250, 400}, {500, 500});
}

TEST_F(PointerInputTest, WiggleUnderThresholdIsATap) {
    Relay(ImageBox("Button", canvas, {500, 500}, {200, 200}));
    Down({500, 500});
    Move({506, 508});  // exactly 10 px away: not more than the threshold
    // Also 10 px from the press, on the other side. The path so far is longer than 10 px, but what
    // counts is the distance from the press, not the distance travelled.
    Move({492, 494});
    // Two moves in one frame: the release below must measure its delta from the second, 501 - 500
    // = 1.
    world.Pointers().Move(0, {503, 499});
    world.Pointers().Move(0, {500, 500});
    Step();
    Up({501, 500});
    ASSERT_EQ(Sequence(log), "Down Up Click");
    ExpectEvent(log[1], T::Up, {501, 500}, {1, 0}, {500, 500});
}

// One press, one move by the offset and a release there, with the threshold in pixels that applies
// to it.
struct ThresholdCase {
    float threshold;
    Vector2 offset;  // from the press
    bool drags;
};

TEST_F(PointerInputTest, DragBeginsOnlyPastTheThreshold) {
    Relay(ImageBox("Button", canvas, {500, 500}, {400, 400}));
    const ThresholdCase cases[] = {
        {10, {6, 8}, false},      // exactly 10
        {10, {6, 8.01f}, true},   // just past
        {10, {-10, 0}, false},
        {10, {0, -10.5f}, true},
        {10, {7, 7}, false},      // 9.9
        {10, {7.1f, 7.1f}, true},  // 10.04
        {0, {0, 0}, false},       // a move that does not move
        {0, {0.5f, 0}, true},
        {25, {20, 0}, false},
        {25, {20, 15.1f}, true},
    };
    int pointer = 0;
    // Each case presses with a new pointer id and sets its threshold before the press. The largest
    // offset ends at (520, 515.1), well inside the box's 300..700, so each release also clicks and
    // the sequences differ only by the drag events.
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << " offset " << c.offset.x << "," << c.offset.y);
        world.Pointers().SetDragThreshold(c.threshold);
        log.clear();
        const Vector2 press{500, 500};
        Down(press, pointer);
        Move(press + c.offset, pointer);
        Up(press + c.offset, pointer);
        EXPECT_EQ(Sequence(log), c.drags ? "Down BeginDrag Drag Up Click EndDrag" : "Down Up Click");
        ++pointer;
    }
}

// ---- hit testing ----

TEST_F(PointerInputTest, LaterSiblingIsOnTop) {
    // A spans 250..550 across and B 450..750, so x = 500 lies in both, 300 only in A and 700 only
    // in B. Moving A behind B in the sibling order puts A on top without any change of position.
    SceneObject* a = ImageBox("A", canvas, {400, 500}, {300, 300});
    ImageBox("B", canvas, {600, 500}, {300, 300});
    EXPECT_EQ(HitName({500, 500}), "B");  // both cover it
    EXPECT_EQ(HitName({300, 500}), "A");
    EXPECT_EQ(HitName({700, 500}), "B");
    a->SetAsLastSibling();
    EXPECT_EQ(HitName({500, 500}), "A");
}

// The panel covers 200..800, which puts the child's centre at 200 + 300 = 500. Overlay is a second
// root created after the canvas, so its curtain, y 600..800, wins over the panel; as first sibling
// it goes beneath it. Overlay has no image, so the point (500, 500) passes through to the child.
TEST_F(PointerInputTest, ChildIsDrawnOverItsParentAndALaterRootOverAll) {
    SceneObject* panel = ImageBox("Panel", canvas, {500, 500}, {600, 600});
    ImageBox("Child", panel, {300, 300}, {100, 100});  // centred in the panel
    EXPECT_EQ(HitName({500, 500}), "Child");
    EXPECT_EQ(HitName({300, 300}), "Panel");
    EXPECT_EQ(HitName({100, 100}), "none");

    SceneObject* overlay = world.CreateObject("Overlay");
    FillParent(*overlay);
    ImageBox("Curtain", overlay, {500, 700}, {1000, 200});
    EXPECT_EQ(HitName({500, 700}), "Curtain");
    EXPECT_EQ(HitName({500, 500}), "Child");
    overlay->SetAsFirstSibling();
    EXPECT_EQ(HitName({500, 700}), "Panel");
}

TEST_F(PointerInputTest, OnlyEnabledPointerTargetsTakeHits) {
    ImageBox("Below", canvas, {500, 500}, {800, 800});
    SceneObject* top = ImageBox("Top", canvas, {500, 500}, {200, 200});
    Image* image = top->GetBehaviour<Image>();
    EXPECT_EQ(HitName({500, 500}), "Top");
    image->SetRaycastTarget(false);
    EXPECT_EQ(HitName({500, 500}), "Below");
    // The target flag is switched back on first, so that the disabled image alone explains the
    // next miss.
    image->SetRaycastTarget(true);
    image->SetEnabled(false);
    EXPECT_EQ(HitName({500, 500}), "Below");

    // Labels take no hits unless asked to.
    SceneObject* label = Box("Label", canvas, {500, 500}, {100, 100});
    Text* text = label->AddBehaviour<Text>();
    EXPECT_EQ(HitName({500, 500}), "Below");
    text->SetRaycastTarget(true);
    EXPECT_EQ(HitName({500, 500}), "Label");

    // An object with no image or label is never a target, whatever its size.
    Box("Empty", canvas, {500, 500}, {1000, 1000});
    EXPECT_EQ(HitName({500, 500}), "Label");
}

TEST_F(PointerInputTest, InactiveObjectsAreNotHit) {
    ImageBox("Below", canvas, {500, 500}, {800, 800});
    SceneObject* panel = ImageBox("Panel", canvas, {500, 500}, {400, 400});
    ImageBox("Child", panel, {200, 200}, {100, 100});
    EXPECT_EQ(HitName({500, 500}), "Child");
    panel->Child(0)->SetActive(false);
    EXPECT_EQ(HitName({500, 500}), "Panel");
    panel->Child(0)->SetActive(true);
    // The child is active again by now, so this shows that an inactive parent takes its whole
    // subtree out of hit testing. The canvas below does the same for everything.
    panel->SetActive(false);
    EXPECT_EQ(HitName({500, 500}), "Below");
    canvas->SetActive(false);
    EXPECT_EQ(HitName({500, 500}), "none");
}

// A rotation in degrees and a scale applied to the same image, a screen point to probe and whether
// it should hit.
struct TransformCase {
    const char* what;
    float rotation;
    Vector3 scale;
    Vector2 point;
    bool hit;
};

// The probe points are chosen to tell the drawn shape from its unturned or unscaled box. For (590,
// 460) at 45 degrees, dx = 90 and dy = -40 give x' = 35.4, inside the half width of 100, but y' =
// -91.9, beyond the half height of 50: a miss, though the unturned box contains it. With zero
// scale the shape has no area, so even its centre misses.
TEST_F(PointerInputTest, RotatedAndScaledRectanglesAreHitWhereTheyAreDrawn) {
    // A 200 x 100 image centred at (500, 500).
    SceneObject* o = ImageBox("Shape", canvas, {500, 500}, {200, 100});
    const TransformCase cases[] = {
        {"plain, inside", 0, {1, 1, 1}, {590, 540}, true},
        {"plain, above", 0, {1, 1, 1}, {500, 560}, false},
        // Turned a quarter: 100 wide, 200 tall.
        {"90 degrees, inside the turned shape only", 90, {1, 1, 1}, {500, 590}, true},
        {"90 degrees, inside the unturned shape only", 90, {1, 1, 1}, {590, 500}, false},
        // Turned 45 degrees the corner regions of the unturned box are empty: with half sizes
        // 100 and 50, (x', y') = ((dx + dy) / sqrt2, (dy - dx) / sqrt2).
        {"45 degrees, corner region of the unturned shape", 45, {1, 1, 1}, {590, 460}, false},  // y' = -91.9
        {"45 degrees, along the long axis", 45, {1, 1, 1}, {560, 560}, true},               // x' = 84.9, y' = 0
        {"45 degrees, beyond the short side", 45, {1, 1, 1}, {460, 540}, false},            // y' = 56.6
        {"45 degrees, inside near the short side", 45, {1, 1, 1}, {470, 530}, true},        // y' = 42.4
        // Scaled (2, 0.5): 400 wide, 50 tall.
        {"scaled, wider", 0, {2, 0.5f, 1}, {690, 510}, true},
        {"scaled, lower", 0, {2, 0.5f, 1}, {500, 530}, false},
        {"zero scale", 0, {0, 0, 1}, {500, 500}, false},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Rotation and scale are both set for each case, so nothing carries over from the one
        // before.
        o->Rect().SetLocalRotation(c.rotation);
        o->Rect().SetLocalScale(c.scale);
        EXPECT_EQ(HitName(c.point), c.hit ? "Shape" : "none");
    }
}

TEST_F(PointerInputTest, TransformedParentsCarryTheirChildren) {
    SceneObject* holder = Box("Holder", canvas, {500, 500}, {100, 100});
    holder->Rect().SetLocalScale({2, 2, 1});
    holder->Rect().SetLocalRotation(90);
    // 40 x 20 centred 20 right of the holder's centre in holder space; doubled and turned a
    // quarter it stands 40 wide and 80 tall on screen: x 480..520, y 500..580.
    ImageBox("Pin", holder, {70, 50}, {40, 20});
    // The first point is the pin's centre and the second is near its far corner, which is reached
    // only with the scale applied. (540, 500) is where the centre would be without the turn, and
    // (525, 540) is 5 px past the right edge.
    EXPECT_EQ(HitName({500, 540}), "Pin");
    EXPECT_EQ(HitName({515, 575}), "Pin");
    EXPECT_EQ(HitName({540, 500}), "none");
    EXPECT_EQ(HitName({525, 540}), "none");
}

TEST_F(PointerInputTest, MaskClipsHitsToItsRectangle) {
    SceneObject* window = Box("Window", canvas, {500, 500}, {200, 200});  // 400..600
    RectMask* mask = window->AddBehaviour<RectMask>();
    // Content has no size, yet the picture inside it can be hit: a parent's rectangle does not
    // limit its children unless it carries a mask.
    SceneObject* content = Box("Content", window, {100, 100}, {0, 0});
    ImageBox("Picture", content, {0, 0}, {600, 600});  // 200..800, centred on the window
    EXPECT_EQ(HitName({550, 500}), "Picture");
    EXPECT_EQ(HitName({650, 500}), "none") << "inside the picture, outside the mask";
    EXPECT_EQ(HitName({500, 350}), "none");
    mask->SetEnabled(false);
    EXPECT_EQ(HitName({650, 500}), "Picture");
    // A mask on a target clips its children to the target's rectangle.
    SceneObject* picture = content->Child(0);
    RectMask* own = picture->AddBehaviour<RectMask>();
    ImageBox("Sticker", picture, {650, 300}, {200, 200});  // 750..950 across, past the picture's 800
    EXPECT_EQ(HitName({780, 500}), "Sticker");
    EXPECT_EQ(HitName({850, 500}), "none");
    own->SetEnabled(false);
    EXPECT_EQ(HitName({850, 500}), "Sticker");
}

// A point clipped away by a mask must not stop the search. (650, 500) lies in the picture,
// 200..800, but outside the window, 400..600, so the image beneath takes the hit.
TEST_F(PointerInputTest, MaskedSubtreeLetsHitsThroughToWhatIsBelow) {
    ImageBox("Below", canvas, {500, 500}, {1000, 1000});
    SceneObject* window = Box("Window", canvas, {500, 500}, {200, 200});
    window->AddBehaviour<RectMask>();
    ImageBox("Picture", window, {100, 100}, {600, 600});
    EXPECT_EQ(HitName({550, 500}), "Picture");
    EXPECT_EQ(HitName({650, 500}), "Below");
}

// The panel covers 300..700 and the button 450..550. A group that does not block removes its own
// object and its descendants from hit testing, so (500, 500) and (400, 400) both reach Below.
// Disabling the group ends that effect.
TEST_F(PointerInputTest, GroupThatDoesNotBlockLetsHitsThrough) {
    ImageBox("Below", canvas, {500, 500}, {800, 800});
    SceneObject* panel = ImageBox("Panel", canvas, {500, 500}, {400, 400});
    CanvasGroup* group = panel->AddBehaviour<CanvasGroup>();
    ImageBox("Button", panel, {200, 200}, {100, 100});
    EXPECT_EQ(HitName({500, 500}), "Button");
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitName({500, 500}), "Below");
    EXPECT_EQ(HitName({400, 400}), "Below") << "the group's own image is let through too";
    group->SetEnabled(false);
    EXPECT_EQ(HitName({500, 500}), "Button");
    group->SetEnabled(true);
    // A group that blocks has no effect by itself.
    group->SetBlocksRaycasts(true);
    // Full transparency does not affect hits; only the blocking flag does.
    group->SetAlpha(0.0f);
    EXPECT_EQ(HitName({500, 500}), "Button");
}

TEST_F(PointerInputTest, ObjectBeingDestroyedTakesNoHits) {
    ImageBox("Below", canvas, {500, 500}, {800, 800});
    SceneObject* top = ImageBox("Top", canvas, {500, 500}, {200, 200});
    // The object is still in the scene until the frame runs, but it must stop taking hits as soon
    // as Destroy is called. The second check, after the Step, covers the state once it is gone.
    top->Destroy();
    EXPECT_EQ(HitName({500, 500}), "Below");
    Step();
    EXPECT_EQ(world.FindByPath("Canvas/Top"), nullptr);
    EXPECT_EQ(HitName({500, 500}), "Below");
}

// ---- relays ----

TEST_F(PointerInputTest, EventsGoToTheNearestRelayUpTheAncestors) {
    SceneObject* panel = ImageBox("Panel", canvas, {500, 500}, {600, 600});
    Relay(panel);
    // Row has no image, so it cannot be hit itself, but it lies between the icon and the panel and
    // can hold a relay for the icon's events.
    SceneObject* row = Box("Row", panel, {300, 300}, {400, 200});
    SceneObject* icon = ImageBox("Icon", row, {200, 100}, {100, 100});

    Down({500, 500});
    Up({500, 500});
    EXPECT_EQ(Sequence(log), "Down Up Click");
    for (const Received& r : log) EXPECT_EQ(r.relay, "Panel");

    log.clear();
    // With a relay on Row the panel's relay hears nothing more: events stop at the nearest relay
    // and are not passed on upwards.
    PointerEventRelay* own = Relay(row);
    Down({500, 500});
    Up({500, 500});
    EXPECT_EQ(Sequence(log), "Down Up Click");
    for (const Received& r : log) EXPECT_EQ(r.relay, "Row");

    // A disabled relay is passed over.
    log.clear();
    own->SetEnabled(false);
    Down({500, 500});
    Up({500, 500});
    ASSERT_EQ(Sequence(log), "Down Up Click");
    EXPECT_EQ(log[0].relay, "Panel");
    EXPECT_EQ(PointerInput::NearestRelay(*icon)->ObjectPtr(), panel);
}

// The relay is looked up at the press. If there is none, the pointer still counts as pressed until
// its release, but moving onto an object with a relay does not make that relay join in, even past
// the drag threshold.
TEST_F(PointerInputTest, PressWithoutRelayIsTrackedQuietly) {
    ImageBox("Plain", canvas, {300, 300}, {200, 200});
    Relay(ImageBox("Other", canvas, {700, 700}, {200, 200}));
    // On an object with no relay above it, then moved onto one that has a relay.
    Down({300, 300});
    EXPECT_TRUE(world.Pointers().AnyPressed());
    Move({700, 700});
    Up({700, 700});
    EXPECT_FALSE(world.Pointers().AnyPressed());
    // On nothing at all.
    Down({50, 50});
    EXPECT_TRUE(world.Pointers().AnyPressed());
    Move({690, 700});
    Up({700, 700});
    EXPECT_FALSE(world.Pointers().AnyPressed());
    EXPECT_TRUE(log.empty()) << Sequence(log);
    // The pointer is free again: a press on the relay's object works.
    Down({700, 700});
    EXPECT_EQ(Sequence(log), "Down");
}

// A release point and whether a click should follow a press made on Face.
struct ReleaseCase {
    const char* where;
    Vector2 point;
    bool click;
};

// A click needs the release to hit the pressed object or a descendant of it that leads to the same
// relay. Badge is a descendant but has its own relay, while Back and Card share the relay but are
// not below Face; none of them gives a click. Up still goes to Card in all cases, because the
// press belongs to Card's relay.
TEST_F(PointerInputTest, ClickNeedsReleaseOverThePressedObject) {
    // Card (relay) holds Face; Face holds Sticker (no relay) and Badge (own relay);
    // Back is another child of Card. The press is on Face.
    SceneObject* card = ImageBox("Card", canvas, {500, 500}, {800, 800});  // 100..900
    Relay(card);
    SceneObject* face = ImageBox("Face", card, {400, 400}, {400, 400});  // 300..700
    ImageBox("Sticker", face, {100, 100}, {100, 100});              // 350..450
    SceneObject* badge = ImageBox("Badge", face, {300, 300}, {100, 100});  // 550..650
    Relay(badge);
    ImageBox("Back", card, {100, 700}, {100, 100});  // 150..250 x 750..850

    const ReleaseCase cases[] = {
        {"on the pressed object", {500, 500}, true},
        {"on a descendant with no relay of its own", {400, 400}, true},
        {"on a descendant with its own relay", {600, 600}, false},
        {"on a sibling sharing the relay", {200, 800}, false},
        {"on the relay's object itself", {150, 150}, false},
        {"on nothing", {980, 980}, false},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.where);
        log.clear();
        // This point is on Face but on neither of its children. The release then jumps straight to
        // the case's point with no move in between, so no drag events appear, however far away it
        // is.
        Down({500, 480});
        Up(c.point);
        EXPECT_EQ(Sequence(log), c.click ? "Down Up Click" : "Down Up");
        for (const Received& r : log) EXPECT_EQ(r.relay, "Card");
    }
}

// The press outlives its relay. Later moves go far past the threshold without any event, and the
// release must still clear the pressed state.
TEST_F(PointerInputTest, DestroyedRelayReceivesNothingMore) {
    SceneObject* button = ImageBox("Button", canvas, {500, 500}, {200, 200});
    Relay(button);
    Down({500, 500});
    button->Destroy();
    Step();  // gone at the end of this frame
    ASSERT_EQ(world.FindByPath("Canvas/Button"), nullptr);
    Move({600, 600});
    Move({700, 600});
    Up({700, 600});
    EXPECT_EQ(Sequence(log), "Down");
    EXPECT_FALSE(world.Pointers().AnyPressed());
}

// Only the relay is destroyed here; the button stays and can still be hit. The panel's relay would
// now be the nearest one, but the press stays bound to the relay found at Down, so the panel does
// not receive the rest of a gesture whose start it never saw.
TEST_F(PointerInputTest, RelayRemovedMidPressIsNotReplacedByAnAncestor) {
    SceneObject* panel = ImageBox("Panel", canvas, {500, 500}, {600, 600});
    Relay(panel);
    SceneObject* button = ImageBox("Button", panel, {300, 300}, {200, 200});
    PointerEventRelay* own = Relay(button);
    Down({500, 500});
    own->Destroy();
    Move({560, 560});
    Up({560, 560});
    ASSERT_EQ(Sequence(log), "Down");
    EXPECT_EQ(log[0].relay, "Button");
}

TEST_F(PointerInputTest, ObjectDestroyedByADownListenerGetsNothingInTheSameFrame) {
    SceneObject* button = ImageBox("Button", canvas, {500, 500}, {200, 200});
    PointerEventRelay* relay = Relay(button);
    // Key 2 keeps this listener beside the logging one, which has key 1. The move and release are
    // already queued when it runs, so they are routed while the button is marked for destruction
    // but not yet removed.
    relay->AddListener(T::Down, 2, [button](const PointerEventData&) { button->Destroy(); });
    world.Pointers().Down(0, {500, 500});
    world.Pointers().Move(0, {700, 700});
    world.Pointers().Up(0, {700, 700});
    Step();
    EXPECT_EQ(Sequence(log), "Down");
    EXPECT_EQ(world.FindByPath("Canvas/Button"), nullptr);
}

// ---- several pointers ----

TEST_F(PointerInputTest, TwoPointersAreRoutedIndependently) {
    Relay(ImageBox("Left", canvas, {250, 500}, {300, 300}));
    Relay(ImageBox("Right", canvas, {750, 500}, {300, 300}));
    Down({250, 500}, 0);
    Down({750, 500}, 1);
    Move({750, 560}, 1);  // finger 1 drags
    Move({255, 500}, 0);  // finger 0 wiggles
    Up({255, 500}, 0);
    Move({760, 580}, 1);
    Up({760, 580}, 1);

    std::vector<std::string> seen;
    for (const Received& r : log) seen.push_back(r.relay + ":" + std::to_string(r.pointer) + ":" + TypeText(r.type));
    const std::vector<std::string> expected = {
        "Left:0:Down", "Right:1:Down", "Right:1:BeginDrag", "Right:1:Drag", "Left:0:Up", "Left:0:Click",
        "Right:1:Drag", "Right:1:Up", "Right:1:Click", "Right:1:EndDrag",
    };
    EXPECT_EQ(seen, expected);
    ExpectEvent(log[6], T::Drag, {760, 580}, {10, 20}, {750, 500});
    EXPECT_FALSE(world.Pointers().AnyPressed());
}

// A second Down without an Up first ends the old press at the pointer's last position, (260, 500).
// That gives zero delta, and as the point is still over Left, a click too. The move of exactly 10
// px did not start a drag, so there is no EndDrag. The new press then picks its relay afresh.
TEST_F(PointerInputTest, SecondDownOfAPressedPointerReleasesTheFirstPress) {
    Relay(ImageBox("Left", canvas, {250, 500}, {300, 300}));
    Relay(ImageBox("Right", canvas, {750, 500}, {300, 300}));
    Down({250, 500});
    Move({260, 500});
    Down({750, 500});
    ASSERT_EQ(Sequence(log), "Down Up Click Down");
    ExpectEvent(log[1], T::Up, {260, 500}, {0, 0}, {250, 500});
    EXPECT_EQ(log[3].relay, "Right");
}

// Both pointers are over their pressed objects at the end, which would normally mean clicks, so
// the missing Click events come from the cancel. Pointer 1 moved only 10 px, so it gets no drag
// events.
TEST_F(PointerInputTest, CancelAllReleasesEveryPointerWhereItIsWithoutClicks) {
    Relay(ImageBox("Left", canvas, {250, 500}, {300, 300}));
    Relay(ImageBox("Right", canvas, {750, 500}, {300, 300}));
    Down({250, 500}, 0);
    Move({250, 600}, 0);  // dragging, still over Left
    world.Pointers().Down(1, {750, 500});
    world.Pointers().Move(1, {760, 500});
    world.Pointers().CancelAll();  // pointer 1 is not routed yet: it is released too
    Step();
    std::vector<std::string> seen;
    for (const Received& r : log) seen.push_back(r.relay + ":" + TypeText(r.type));
    const std::vector<std::string> expected = {
        "Left:Down", "Left:BeginDrag", "Left:Drag", "Right:Down", "Left:Up", "Left:EndDrag", "Right:Up",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(P(log[4].pos), P({250, 600}));
    EXPECT_EQ(P(log[6].pos), P({760, 500}));
    EXPECT_FALSE(world.Pointers().AnyPressed());
    // A release already queued for a pointer is not doubled.
    log.clear();
    // This release was queued before the cancel, so it stays an ordinary one and keeps its click.
    world.Pointers().Down(0, {250, 500});
    world.Pointers().Up(0, {250, 500});
    world.Pointers().CancelAll();
    Step();
    EXPECT_EQ(Sequence(log), "Down Up Click");
}

// Both events are over the button, so only the missing Down keeps them from the relay. The release
// must not leave any pressed state behind either.
TEST_F(PointerInputTest, MovesAndReleasesOfUnpressedPointersAreIgnored) {
    Relay(ImageBox("Button", canvas, {500, 500}, {200, 200}));
    Move({500, 500}, 4);
    Up({500, 500}, 4);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(world.Pointers().AnyPressed());
}

}  // namespace
}  // namespace Velmora::Platform

namespace Velmora::Platform {
namespace {

// Listeners that change the listener list while an event is being delivered.
TEST(PointerEventRelayTest, ListenersChangingTheListDuringDeliveryAreEachCalledOnce) {
    // The first dispatch calls 1, which removes itself, then 2, which removes 3 before its turn,
    // then 4, which adds itself again under its own key without getting a second call. The second
    // dispatch finds 2 and 4 left, and 2 now removes a key that is no longer there.
    World world;
    auto* relay = world.CreateObject("Button")->AddBehaviour<PointerEventRelay>();
    std::vector<int> calls;
    relay->AddListener(PointerEventType::Click, 1, [&](const PointerEventData&) {
        calls.push_back(1);
        relay->RemoveListener(PointerEventType::Click, 1);  // removes itself
    });
    relay->AddListener(PointerEventType::Click, 2, [&](const PointerEventData&) {
        calls.push_back(2);
        relay->RemoveListener(PointerEventType::Click, 3);  // removes one that has not run yet
    });
    relay->AddListener(PointerEventType::Click, 3, [&](const PointerEventData&) { calls.push_back(3); });
    // Held in a named std::function because the lambda has to refer to itself in order to be added
    // again.
    std::function<void(const PointerEventData&)> readd = [&](const PointerEventData&) {
        calls.push_back(4);
        relay->AddListener(PointerEventType::Click, 4, readd);  // moves itself to the end again
    };
    relay->AddListener(PointerEventType::Click, 4, readd);
    relay->Dispatch(PointerEventType::Click, {});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 4}));
    calls.clear();
    relay->Dispatch(PointerEventType::Click, {});
    EXPECT_EQ(calls, (std::vector<int>{2, 4}));
}

}  // namespace
}  // namespace Velmora::Platform
