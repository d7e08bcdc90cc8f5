/*
 * Loads small JSON scripts of taps, drags, holds, keys, quits and lifecycle events into an
 * InputScript and checks what a scene then observes. The usual path is Load, which parses the text
 * and collects messages, then script.Apply followed by world.Step for a run of frames; the pad's
 * relay turns the pointer events into text lines in seen, which are compared with the expected
 * ones. Apply has to come before Step, because the step delivers what was injected for that frame.
 * The parameterised cases near the end need no world: they write a file, load it and compare the
 * outcome with the limits on size, depth and frames.
 */
#include "platform/InputScript.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/PointerEventRelay.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

namespace fs = std::filesystem;

// One pointer event as the scene saw it: "3 down p0 (100, 200)".
std::string Line(long long frame, const char* what, int pointer, Vector2 pos) {
    // %g drops trailing zeros, so 100 prints as "100", and it rounds to six significant digits, so
    // tiny rounding errors in an interpolated position do not reach the comparison.
    char buf[96];
    std::snprintf(buf, sizeof buf, "%lld %s p%d (%g, %g)", frame, what, pointer, pos.x, pos.y);
    return buf;
}

// The test framework builds a new fixture for each test, so a test starts with an unstepped world,
// an empty script and an empty record.
class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        world.SetScreenSize({1000, 1000});
        canvas = world.CreateObject("Canvas");
        // Anchors at opposite corners with a zero size delta make the rectangle exactly as large
        // as its parent. The canvas and the pad both do this, so a point inside the 1000 x 1000
        // screen lands on the pad unless another object takes it.
        canvas->Rect().SetAnchors({0, 0}, {1, 1});
        canvas->Rect().SetSizeDelta({0, 0});
        // A full-screen target records every press, move and release: with no drag threshold
        // every move of a press arrives as a drag.
        SceneObject* pad = world.CreateObject("Pad", canvas);
        pad->Rect().SetAnchors({0, 0}, {1, 1});
        pad->Rect().SetSizeDelta({0, 0});
        pad->AddBehaviour<Image>();
        relay = pad->AddBehaviour<PointerEventRelay>();
        Record(PointerEventType::Down, "down");
        Record(PointerEventType::Drag, "move");
        Record(PointerEventType::Up, "up");
        world.Pointers().SetDragThreshold(0);
    }

    // The listener keeps the pointer what, not a copy of the text, so callers pass string
    // literals. It reads the frame count while the event is being delivered, which is how a line
    // gets the number of the frame being stepped.
    void Record(PointerEventType type, const char* what) {
        relay->AddListener(type, 1, [this, what](const PointerEventData& d) {
            seen.push_back(Line(world.FrameCount(), what, d.pointerId, d.position));
        });
    }

    // Clearing first leaves just this load's messages in errors. The name passed here becomes the
    // start of each message, hence the "script.json: " in the expected texts.
    bool Load(const std::string& text) {
        errors.clear();
        return script.LoadText(text, "script.json", errors);
    }

    // Runs frames 1..last the way the app does: the script's input, then the frame.
    void Run(long long last) {
        // The count starts at 1 on each call, so the frame numbers in seen match the script's only
        // if the world has not been stepped before.
        for (long long frame = 1; frame <= last; ++frame) {
            script.Apply(world, frame);
            world.Step(1.0f / 60.0f);
        }
    }

    World world;
    // Borrowed pointers to objects made through the world; the tests never delete them.
    SceneObject* canvas = nullptr;
    PointerEventRelay* relay = nullptr;
    InputScript script;
    std::vector<std::string> errors;
    std::vector<std::string> seen;
};

struct ExpansionCase {
    const char* what;
    const char* events;  // the inside of "events": [...]
    // The last frame at which the script still injects something, counting the release that ends a
    // tap, hold or drag.
    long long lastFrame;
    // Lines as Line writes them, with frames counted from the start of the case.
    std::vector<std::string> expected;
};

TEST_F(InputScriptTest, EventsExpandIntoFramesAndPositions) {
    // A tap at frame F is released at F + 1, a hold over N frames at F + N, and a drag over N
    // frames at F + N + 1, because its moves take the N frames between. The drag from (100, 100)
    // to (500, 300) over 4 frames moves by (100, 50) a frame: down at 2, moves at 3 to 6, up at 7.
    // Within one frame the order is that of the events in the file, so a tap's release comes
    // before a later event's injection even though the tap began a frame earlier.
    const ExpansionCase cases[] = {
        {"raw pointer events",
         R"({"frame": 2, "type": "down", "pos": [100, 200]}, {"frame": 3, "type": "move", "pos": [150, 200]},
            {"frame": 5, "type": "up", "pos": [150, 220]})",
         5,
         {"2 down p0 (100, 200)", "3 move p0 (150, 200)", "5 up p0 (150, 220)"}},
        {"tap: down, then up a frame later",
         R"({"frame": 4, "type": "tap", "pos": [300, 400]})",
         5,
         {"4 down p0 (300, 400)", "5 up p0 (300, 400)"}},
        {"drag over 4 frames: a move each frame, straight from one end to the other",
         R"({"frame": 2, "type": "drag", "from": [100, 100], "to": [500, 300], "frames": 4})",
         7,
         {"2 down p0 (100, 100)", "3 move p0 (200, 150)", "4 move p0 (300, 200)", "5 move p0 (400, 250)",
          "6 move p0 (500, 300)", "7 up p0 (500, 300)"}},
        {"drag over one frame",
         R"({"frame": 1, "type": "drag", "from": [10, 10], "to": [20, 40], "frames": 1})",
         3,
         {"1 down p0 (10, 10)", "2 move p0 (20, 40)", "3 up p0 (20, 40)"}},
        {"hold: up N frames after the down",
         R"({"frame": 2, "type": "hold", "pos": [700, 800], "frames": 3})",
         5,
         {"2 down p0 (700, 800)", "5 up p0 (700, 800)"}},
        {"pointer ids",
         R"({"frame": 1, "type": "down", "pos": [100, 100], "pointer": 2},
            {"frame": 1, "type": "tap", "pos": [900, 900], "pointer": 5},
            {"frame": 2, "type": "up", "pos": [100, 100], "pointer": 2})",
         2,
         {"1 down p2 (100, 100)", "1 down p5 (900, 900)", "2 up p5 (900, 900)", "2 up p2 (100, 100)"}},
        {"events listed out of frame order; same frame keeps file order",
         R"({"frame": 3, "type": "down", "pos": [1, 1], "pointer": 1},
            {"frame": 2, "type": "tap", "pos": [2, 2]},
            {"frame": 3, "type": "up", "pos": [1, 1], "pointer": 1})",
         3,
         {"2 down p0 (2, 2)", "3 down p1 (1, 1)", "3 up p0 (2, 2)", "3 up p1 (1, 1)"}},
    };
    for (const ExpansionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Assert rather than expect: after a failed load the script is empty and the rest of the
        // case would compare nothing useful. The check for an empty list keeps the failure message
        // from indexing a list without entries.
        ASSERT_TRUE(Load(std::string(R"({"events": [)") + c.events + "]}")) << (errors.empty() ? "" : errors[0]);
        EXPECT_EQ(script.LastFrame(), c.lastFrame);
        seen.clear();
        // Frames the world had already run before this case, subtracted again below.
        long long start = world.FrameCount();
        // The world's frames go on from case to case; the script counts from 1 each time.
        for (long long frame = 1; frame <= c.lastFrame + 2; ++frame) {
            // The loop runs two frames past the expected end, so an injection that came too late
            // would show up as an extra line.
            script.Apply(world, frame);
            world.Step(1.0f / 60.0f);
        }
        for (std::string& line : seen) {
            // stoll reads the leading digits and stops at the space. The first case runs 7 frames,
            // so the tap at script frame 4 of the second case is recorded as "11 down p0 (300,
            // 400)" and becomes "4 down p0 (300, 400)".
            long long f = std::stoll(line) - start;
            line = std::to_string(f) + line.substr(line.find(' '));
        }
        EXPECT_EQ(seen, c.expected);
        // A pointer left pressed would carry over into the next case, since they share one world.
        EXPECT_FALSE(world.Pointers().AnyPressed());
    }
}

TEST_F(InputScriptTest, KeyIsPressedForOneFrame) {
    ASSERT_TRUE(Load(R"({"events": [{"frame": 3, "type": "key", "key": "S"}]})"));
    // The release one frame after the press counts as an injection too, so the script ends at 4
    // and not at 3.
    EXPECT_EQ(script.LastFrame(), 4);
    std::vector<int> wentDown, down;
    for (long long frame = 1; frame <= 5; ++frame) {
        script.Apply(world, frame);
        world.Step(1.0f / 60.0f);
        // Sampled after the step, when the state of the frame just run can still be read. The
        // script says "S" and the two queries use "s" and "S", so the key name has to match in
        // either case.
        wentDown.push_back(world.Keys().WentDown("s"));
        down.push_back(world.Keys().IsDown("S"));
    }
    EXPECT_EQ(wentDown, (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(down, (std::vector<int>{0, 0, 1, 0, 0}));
}

TEST_F(InputScriptTest, QuitIsRequestedAtItsFrame) {
    ASSERT_TRUE(Load(R"({"events": [{"frame": 2, "type": "tap", "pos": [5, 5]}, {"frame": 4, "type": "quit"}]})"));
    EXPECT_EQ(script.LastFrame(), 4);
    Run(3);
    EXPECT_FALSE(world.QuitRequested());
    // No step follows: Apply itself raises the quit request, before the frame would run.
    script.Apply(world, 4);
    EXPECT_TRUE(world.QuitRequested());
}

// Hears what the app's lifecycle tells every started behaviour.
class LeaveListener : public Behaviour {
public:
    void OnAppLeave(AppLeave why) override {
        // The frame count shows when the call came relative to the steps. A reason that is neither
        // Background nor FocusLost is written down as a quit, so an unexpected one would break the
        // comparison.
        heard.push_back(std::to_string(GetWorld()->FrameCount()) + (why == AppLeave::Background ? " background"
                                                                    : why == AppLeave::FocusLost ? " focus lost"
                                                                                                 : " quit"));
    }
    std::vector<std::string> heard;
};

TEST_F(InputScriptTest, BackgroundAndFocusEventsReachTheWorldBeforeTheirFrame) {
    ASSERT_TRUE(Load(R"({"events": [{"frame": 3, "type": "background"}, {"frame": 4, "type": "focus_lost"},
                                     {"frame": 5, "type": "focus_lost"}, {"frame": 6, "type": "focus_gained"},
                                     {"frame": 7, "type": "focus_lost"}]})"));
    EXPECT_EQ(script.LastFrame(), 7);
    // Added before the first frame, so that the behaviour has been started by the time the first
    // event comes at frame 3.
    auto* listener = canvas->AddBehaviour<LeaveListener>();
    Run(8);
    // Told before the frame runs: the world has finished the frame before.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"2 background", "3 focus lost", "6 focus lost"}))
        << "a second loss without regaining the focus is not told again";
    // The last event was a loss of focus with no gain after it. Going to the background and losing
    // focus are not requests to quit.
    EXPECT_FALSE(world.Focused());
    EXPECT_FALSE(world.QuitRequested());

    // A background event takes no position. The separate list and the other file name show that
    // messages go to the list and carry the name given in the call.
    std::vector<std::string> errs;
    EXPECT_FALSE(script.LoadText(R"({"events": [{"frame": 1, "type": "background", "pos": [1, 2]}]})", "s.json", errs));
    EXPECT_EQ(errs, (std::vector<std::string>{"s.json: /events/0/pos: unknown field"}));
}

TEST_F(InputScriptTest, CensusLogsTheLiveObjectCountAtItsFrame) {
    ASSERT_TRUE(Load(R"({"events": [{"frame": 2, "type": "census"}, {"frame": 3, "type": "census"}]})"));
    LogCapture log;
    // The census line is written by Apply, so the world is not stepped here; the object created
    // between the two calls is the one thing that changes the count.
    script.Apply(world, 2);
    world.CreateObject("Extra");
    script.Apply(world, 3);
    // Asserted because the checks below index both lines.
    ASSERT_EQ(log.Lines().size(), 2u);
    // The count is the last word of the line: take what follows the last space and parse it.
    auto count = [](const std::string& line) { return std::stoll(line.substr(line.rfind(' ') + 1)); };
    // rfind with position 0 can match at the very start only, which makes it a test for the
    // prefix.
    EXPECT_EQ(log.Lines()[0].text.rfind("census: scene ", 0), 0u) << log.Lines()[0].text;
    EXPECT_EQ(count(log.Lines()[1].text), count(log.Lines()[0].text) + 1);
}

TEST_F(InputScriptTest, EmptyScriptDoesNothing) {
    // The list may be empty but not absent: a script without "events" is refused as malformed.
    ASSERT_TRUE(Load(R"({"events": []})"));
    EXPECT_TRUE(script.Empty());
    // Frame numbers in a script start at 1, so 0 stands for no frame at all.
    EXPECT_EQ(script.LastFrame(), 0);
    Run(3);
    EXPECT_TRUE(seen.empty());
}

TEST_F(InputScriptTest, TargetIsTheCentreOfTheObjectsRectangleOnScreen) {
    // Panel: 600 x 600 with its bottom-left corner at (100, 50), so its centre is (400, 350).
    SceneObject* panel = world.CreateObject("Panel", canvas);
    // With the anchors and the pivot both at bottom-left corners, the anchored position is the
    // plain offset from the canvas's corner to the panel's.
    panel->Rect().SetAnchors({0, 0}, {0, 0});
    panel->Rect().SetPivot({0, 0});
    panel->Rect().SetAnchoredPosition({100, 50});
    panel->Rect().SetSizeDelta({600, 600});
    // Button: pivot at its bottom-left corner, placed at (420, 310); 200 x 100 doubled to
    // 400 x 200, so the rectangle spans 420..820 by 310..510 and its centre is (620, 410).
    SceneObject* button = world.CreateObject("Button", panel);
    // The anchors keep their default, the middle of the parent, so the offset counts from the
    // panel's centre: (400, 350) + (20, -40) = (420, 310).
    button->Rect().SetPivot({0, 0});
    button->Rect().SetAnchoredPosition({20, -40});
    button->Rect().SetSizeDelta({200, 100});
    // Scaling works outward from the pivot, so the bottom-left corner stays put while the centre
    // moves.
    button->Rect().SetLocalScale({2, 2, 1});

    ASSERT_TRUE(Load(R"({"events": [{"frame": 1, "type": "tap", "target": "Canvas/Panel/Button"},
                                   {"frame": 3, "type": "hold", "target": "Canvas/Panel/Button", "frames": 2},
                                   {"frame": 6, "type": "drag", "from": "Canvas/Panel", "to": "Canvas/Panel/Button", "frames": 2}]})"));
    // Moved before the hold fires: the hold uses where the button is at its frame.
    script.Apply(world, 1);
    world.Step(1.0f / 60.0f);
    button->Rect().SetAnchoredPosition({20, 60});  // 100 higher: centre (620, 510)
    for (long long frame = 2; frame <= script.LastFrame(); ++frame) {
        script.Apply(world, frame);
        world.Step(1.0f / 60.0f);
    }
    // The tap's release at frame 2 still reports (620, 410) although the button has moved by then:
    // a target is looked up at the press and kept for the rest of the event. The drag goes from
    // (400, 350) to (620, 510) in two moves of (110, 80), which gives (510, 430) halfway. Panel
    // and Button have no behaviours of their own, so the pad records these events.
    const std::vector<std::string> expected = {
        "1 down p0 (620, 410)", "2 up p0 (620, 410)",
        "3 down p0 (620, 510)", "5 up p0 (620, 510)",
        "6 down p0 (400, 350)", "7 move p0 (510, 430)", "8 move p0 (620, 510)", "9 up p0 (620, 510)",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(InputScriptTest, DragTargetsAreResolvedOnceAtTheDragsFirstFrame) {
    // The dragged object follows the pointer, as a draggable toy does; the scripted path
    // must not chase it.
    SceneObject* toy = world.CreateObject("Toy", canvas);
    toy->Rect().SetAnchors({0, 0}, {0, 0});
    toy->Rect().SetAnchoredPosition({100, 100});
    toy->AddBehaviour<Image>();
    auto* toyRelay = toy->AddBehaviour<PointerEventRelay>();
    // The toy lies over the pad and takes the drag itself, so its own relay does the recording and
    // not seen.
    std::vector<std::string> moves;
    toyRelay->AddListener(PointerEventType::Drag, 1, [&](const PointerEventData& d) {
        moves.push_back(Line(world.FrameCount(), "move", d.pointerId, d.position));
        // The odd offset makes a second lookup visible. After the move at frame 2 the toy is at
        // (237, 100); a path started anew from there would reach about 345.7 at frame 3 and not
        // 300.
        toy->Rect().SetWorldPosition(d.position + Vector2{37, 0});
    });
    ASSERT_TRUE(Load(R"({"events": [{"frame": 1, "type": "drag", "from": "Canvas/Toy", "to": [400, 100], "frames": 3}]})"));
    // The press is at 1, the moves at 2 to 4 and the release at 5, and all of them have to run for
    // the drag to end.
    Run(script.LastFrame());
    const std::vector<std::string> expected = {"2 move p0 (200, 100)", "3 move p0 (300, 100)", "4 move p0 (400, 100)"};
    EXPECT_EQ(moves, expected);
}

TEST_F(InputScriptTest, UnresolvedTargetSkipsTheEventWithOneError) {
    // Loading succeeds although no such object exists, because paths are looked up in the world at
    // the event's frame and not while parsing.
    ASSERT_TRUE(Load(R"({"events": [{"frame": 1, "type": "drag", "from": [10, 10], "to": "Canvas/Nowhere", "frames": 3},
                                   {"frame": 2, "type": "tap", "pos": [50, 60]}]})"));
    LogCapture capture;
    Run(script.LastFrame());
    // One message for the whole drag, not one for each of the five frames it would have covered.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(capture.CountContaining("script.json: /events/0/to: "), 1);
    EXPECT_TRUE(capture.Contains("Canvas/Nowhere"));
    // The start of the drag was valid, yet nothing of it is injected, not even the press at (10,
    // 10). The tap after it is unaffected.
    EXPECT_EQ(seen, (std::vector<std::string>{"2 down p0 (50, 60)", "3 up p0 (50, 60)"}));
}

struct MalformedCase {
    const char* text;
    // All the messages expected, in order; one script can give several.
    std::vector<std::string> errors;
};

TEST_F(InputScriptTest, MalformedScriptsAreRefusedWithFileAndJsonPath) {
    // A message is the file name, the JSON path of the value at fault and the reason. An unknown
    // field is listed before a missing one, and a bad event does not stop the check of those after
    // it. An unknown type is reported alone: the pos beside "swipe" goes unmentioned. A slash
    // inside a field name is written ~1, as JSON Pointer prescribes, so "a/b" appears as a~1b.
    // Line breaks and the bytes of the invisible character U+202E come out as visible escapes.
    const MalformedCase cases[] = {
        {R"({"events": [{"frame": 1, "type": "swipe", "pos": [1, 2]}]})",
         {"script.json: /events/0/type: unknown value \"swipe\""}},
        {R"({"events": [{"frame": 1, "pos": [1, 2]}]})", {"script.json: /events/0/type: missing"}},
        {R"({"events": [{"frame": 1, "type": 3}]})",
         {"script.json: /events/0/type: expected a string, got a number"}},
        {R"({"events": [{"type": "quit"}]})", {"script.json: /events/0/frame: missing"}},
        {R"({"events": [{"frame": 0, "type": "quit"}]})",
         {"script.json: /events/0/frame: expected a whole number from 1 to 1000000"}},
        {R"({"events": [{"frame": 2.5, "type": "quit"}]})",
         {"script.json: /events/0/frame: expected a whole number, got a fraction"}},
        {R"({"events": [{"frame": "2", "type": "quit"}]})",
         {"script.json: /events/0/frame: expected a whole number, got a string"}},
        {R"({"events": [{"frame": 1, "type": "tap", "pos": [1, 2], "colour": 1}]})",
         {"script.json: /events/0/colour: unknown field"}},
        {R"({"events": [{"frame": 1, "type": "key", "key": "S", "pointer": 1}]})",
         {"script.json: /events/0/pointer: unknown field"}},
        {R"({"events": [{"frame": 1, "type": "down", "target": "Canvas"}]})",
         {"script.json: /events/0/target: unknown field", "script.json: /events/0/pos: missing"}},
        {R"({"events": [{"frame": 1, "type": "down", "pos": [1]}]})",
         {"script.json: /events/0/pos: expected an array of 2 numbers, got an array of 1 item"}},
        {R"({"events": [{"frame": 1, "type": "move", "pos": "here"}]})",
         {"script.json: /events/0/pos: expected an array of 2 numbers, got a string"}},
        {R"({"events": [{"frame": 1, "type": "up", "pos": [1, "2"]}]})",
         {"script.json: /events/0/pos: expected an array of 2 numbers, got an array of 2 items"}},
        {R"({"events": [{"frame": 1, "type": "down", "pos": [1, 2], "pointer": -1}]})",
         {"script.json: /events/0/pointer: expected a whole number from 0 to 1073741824"}},
        {R"({"events": [{"frame": 1, "type": "tap"}]})",
         {"script.json: /events/0/pos: missing (give pos or target)"}},
        {R"({"events": [{"frame": 1, "type": "tap", "target": ""}]})",
         {"script.json: /events/0/target: expected an object path, got an empty string"}},
        {R"({"events": [{"frame": 1, "type": "hold", "pos": [1, 2], "target": "Canvas", "frames": 2}]})",
         {"script.json: /events/0/target: give pos or target, not both"}},
        {R"({"events": [{"frame": 1, "type": "hold", "pos": [1, 2]}]})",
         {"script.json: /events/0/frames: missing"}},
        {R"({"events": [{"frame": 1, "type": "hold", "pos": [1, 2], "frames": 0}]})",
         {"script.json: /events/0/frames: expected a whole number from 1 to 100000"}},
        {R"({"events": [{"frame": 1, "type": "drag", "from": "A", "to": [1, 2]}]})",
         {"script.json: /events/0/frames: missing"}},
        {R"({"events": [{"frame": 1, "type": "drag", "to": [1, 2], "frames": 2}]})",
         {"script.json: /events/0/from: missing"}},
        {R"({"events": [{"frame": 1, "type": "drag", "from": true, "to": [1, 2], "frames": 3}]})",
         {"script.json: /events/0/from: expected an object path or an array of 2 numbers, got a boolean"}},
        {R"({"events": [{"frame": 1, "type": "key"}]})", {"script.json: /events/0/key: missing"}},
        {R"({"events": [{"frame": 1, "type": "key", "key": 7}]})",
         {"script.json: /events/0/key: expected a key name, got a number"}},
        {R"({"events": [{"frame": 1, "type": "quit", "pos": [1, 2]}]})",
         {"script.json: /events/0/pos: unknown field"}},
        {R"({"events": [{"frame": 1, "type": "quit"}, 5, {"frame": 1, "type": "tap", "pos": [1, 2], "a/b": 0}]})",
         {"script.json: /events/1: expected an object, got a number",
          "script.json: /events/2/a~1b: unknown field"}},
        {R"({"events": {}})", {"script.json: /events: expected an array, got an object"}},
        {R"({})", {"script.json: /events: missing"}},
        {R"({"events": [], "speed": 2})", {"script.json: /speed: unknown field"}},
        {R"([{"frame": 1, "type": "quit"}])",
         {"script.json: expected an object {\"events\": [...]}, got an array"}},
        // The file's own text in a message cannot break the log line.
        {R"({"events": [{"frame": 1, "type": "quit", "a\n[error] b": 1}]})",
         {"script.json: /events/0/a\\n[error] b: unknown field"}},
        {R"({"events": [{"frame": 1, "type": "tap\u202e"}]})",
         {"script.json: /events/0/type: unknown value \"tap\\xE2\\x80\\xAE\""}},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Load(c.text));
        // The whole list is compared, so an extra, missing or reordered message fails the case.
        EXPECT_EQ(errors, c.errors);
        EXPECT_TRUE(script.Empty());
        EXPECT_EQ(script.LastFrame(), 0);
    }
}

TEST_F(InputScriptTest, OneBadEventRefusesTheWholeScript) {
    // A script that loads comes first, so that the refusal below has something to discard.
    ASSERT_TRUE(Load(R"({"events": [{"frame": 1, "type": "tap", "pos": [5, 5]}]})"));
    EXPECT_FALSE(Load(R"({"events": [{"frame": 1, "type": "tap", "pos": [5, 5]}, {"frame": 2, "type": "tapp"}]})"));
    // The first event of the second script is valid, so the misspelt type is the single complaint,
    // yet that event is dropped along with it.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(script.Empty()) << "nothing is kept, not even the earlier script";
    Run(3);
    EXPECT_TRUE(seen.empty());
}

TEST_F(InputScriptTest, InvalidJsonNamesTheFile) {
    EXPECT_FALSE(Load(R"({"events": [)"));
    ASSERT_EQ(errors.size(), 1u);
    // The rest of the message is the parser's own wording, so the test holds to the prefix.
    EXPECT_EQ(errors[0].rfind("script.json: invalid JSON: ", 0), 0u) << errors[0];
}

TEST_F(InputScriptTest, LoadsFromAFile) {
    // The process id keeps test processes that run at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("velmora-input-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path good = dir / "good.json";
    const fs::path bad = dir / "bad.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(good) << R"({"events": [{"frame": 2, "type": "tap", "pos": [30, 40]}]})";
    std::ofstream(bad) << R"({"events": [{"frame": 1, "type": "hold", "pos": [1, 2], "frames": -3}]})";

    // These calls go straight to script.Load and bypass the fixture's helper, so the test clears
    // the list itself.
    errors.clear();
    EXPECT_TRUE(script.Load(good, errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(script.LastFrame(), 3);
    Run(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"2 down p0 (30, 40)", "3 up p0 (30, 40)"}));

    EXPECT_FALSE(script.Load(bad, errors));
    // For a script from disk the message starts with the path as it was passed to Load.
    EXPECT_EQ(errors, (std::vector<std::string>{bad.string() +
                                                ": /events/0/frames: expected a whole number from 1 to 100000"}));
    errors.clear();
    EXPECT_FALSE(script.Load(dir / "missing.json", errors));
    EXPECT_EQ(errors, (std::vector<std::string>{(dir / "missing.json").string() +
                                                ": cannot read the file: file not found"}));

    // Neither a folder nor a FIFO with no writer may be opened for reading: the open of the
    // FIFO would wait for ever.
    const fs::path fifo = dir / "fifo.json";
    // Mode 0600 lets the owner read and write, so the refusal comes from the kind of file and not
    // from its permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& odd : {fifo, dir}) {
        errors.clear();
        EXPECT_FALSE(script.Load(odd, errors));
        ASSERT_EQ(errors.size(), 1u);
        // The reason after the prefix may differ between a FIFO and a folder, so it is left open.
        EXPECT_EQ(errors[0].rfind(odd.string() + ": cannot read the file: ", 0), 0u) << errors[0];
    }

    // With an error code remove_all reports a failure instead of throwing, so a problem while
    // cleaning up does not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST_F(InputScriptTest, FramesPassedOverDropWhatWasDueThen) {
    // The app applies every frame; one that is passed over loses its own injections, and the
    // rest of each event still comes.
    ASSERT_TRUE(Load(R"({"events": [{"frame": 1, "type": "drag", "from": [0, 0], "to": [400, 0], "frames": 4},
                                   {"frame": 2, "type": "hold", "pos": [7, 7], "frames": 4, "pointer": 1},
                                   {"frame": 5, "type": "tap", "pos": [9, 9], "pointer": 2}]})"));
    // The three events end together: the drag at 1 + 4 + 1, the hold at 2 + 4 and the tap at 5 +
    // 1.
    EXPECT_EQ(script.LastFrame(), 6);
    for (long long frame : {1, 2, 4, 6, 7}) {
        // Script frames 3 and 5 are never applied. The drag moves 100 a frame, so the moves to 200
        // and 400 are lost and the one at frame 4 still goes to 300: positions follow from the
        // frame number, not from how many moves were made. The release at 6 carries the true end,
        // (400, 0).
        script.Apply(world, frame);
        world.Step(1.0f / 60.0f);
    }
    // The scene counts its own frames: its 1 to 5 are the script's 1, 2, 4, 6 and 7. The tap
    // lost its press at 5, so its release at 6 reaches nobody.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 down p0 (0, 0)", "2 move p0 (100, 0)", "2 down p1 (7, 7)",
                                              "3 move p0 (300, 0)", "4 up p0 (400, 0)", "4 up p1 (7, 7)"}));
    EXPECT_FALSE(world.Pointers().AnyPressed());
}

// A script file written by a test, for the cases that are about the file as the game reads it.
struct LimitCase {
    // Serves as the file name and as the name of the generated test, so it has to be unique and
    // made of letters, digits or underscores.
    const char* name;
    // A function and not a string, so that the very large texts are built when their case runs and
    // not when the cases are registered.
    std::function<std::string()> text;  // the file's content
    bool loads;
    std::string error;    // the one error, after "<file>: " (when it does not load)
    long long lastFrame;  // when it loads
};

// The test framework finds this overload by argument type and prints the name; otherwise it would
// dump the bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// n copies of an event, the frames counting up from 1.
std::string Events(std::size_t n, const std::function<std::string(std::size_t)>& event) {
    // The callback gets the index from 0, so one that wants frames from 1 adds 1 itself. With n =
    // 0 the result is an empty but valid list.
    std::string text = R"({"events": [)";
    for (std::size_t i = 0; i < n; ++i) text += (i ? "," : "") + event(i);
    return text + "]}";
}

// Ignores the index: however many copies there are, they share frame 1, so the expected last frame
// stays 1.
std::string Quit(std::size_t) {
    return R"({"frame": 1, "type": "quit"})";
}

class InputScriptLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(InputScriptLimitTest, HostileScriptsAreRefusedAtTheirLimitsWithFileAndJsonPath) {
    const LimitCase& c = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("velmora-input-limit-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / (std::string(c.name) + ".json");
    // Binary mode writes the text byte for byte, which matters because some expected messages hold
    // a byte offset or the file's size.
    std::ofstream(file, std::ios::binary) << c.text();

    InputScript script;
    std::vector<std::string> errors;
    const bool loaded = script.Load(file, errors);
    std::error_code ec;
    // Removed before the checks, so a failing expectation does not leave a file of many megabytes
    // behind.
    fs::remove(file, ec);
    EXPECT_EQ(loaded, c.loads);
    if (c.loads) {
        // The message is evaluated only when the check fails, and then the list has a first entry.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(script.LastFrame(), c.lastFrame);
    } else {
        EXPECT_EQ(errors, (std::vector<std::string>{file.string() + ": " + c.error}));
        EXPECT_TRUE(script.Empty());
        EXPECT_EQ(script.LastFrame(), 0);
    }
}

// In the first case the text before the brackets is 11 bytes long and its object is level 1, so
// the 256th bracket opens level 257; it stands at offset 11 + 255 = 266, counted from 0. In the
// last case the 14 bytes of an empty script are followed by as many spaces as a whole file may
// hold: 16777216 + 14 = 16777230.
INSTANTIATE_TEST_SUITE_P(
    Scripts, InputScriptLimitTest,
    ::testing::Values(
        LimitCase{"NestedDeeperThanAnyScript",
                  [] { return R"({"events": )" + std::string(100000, '[') + std::string(100000, ']') + "}"; },
                  false, "invalid JSON: nested deeper than 256 levels (at byte 266)", 0},
        LimitCase{"AsManyEventsAsAllowed", [] { return Events(InputScript::kMaxEvents, Quit); }, true, "", 1},
        LimitCase{"OneEventTooMany", [] { return Events(InputScript::kMaxEvents + 1, Quit); }, false,
                  "/events: more than 100000 events", 0},
        LimitCase{"JunkValuesBesideTheEvents",
                  [] {
                      std::string junk = "0";
                      // One value is there already and kMaxValues more are added, so the array
                      // alone goes over the limit.
                      for (std::size_t i = 0; i < InputScript::kMaxValues; ++i) junk += ",0";
                      return R"({"events": [], "junk": [)" + junk + "]}";
                  },
                  false, "/junk: more than 1600000 JSON values in the file (an event holds at most 11)", 0},
        LimitCase{
            "JunkValuesInAnEvent",
            [] {
                std::string junk = "0";
                for (std::size_t i = 0; i < InputScript::kMaxValues; ++i) junk += ",0";
                // Here the message names the event that holds the surplus, /events/1, and not the
                // field inside it.
                return R"({"events": [{"frame": 1, "type": "quit"}, {"frame": 2, "junk": [)" + junk + "]}]}";
            },
            false, "/events/1: more than 1600000 JSON values in the file (an event holds at most 11)", 0},
        LimitCase{"EventAtAFrameNoRunReaches",
                  [] {
                      // The number does not fit in 32 bits; it has to be refused for its range and
                      // not wrap round to some smaller frame.
                      return std::string(
                          R"({"events": [{"frame": 1000000000000, "type": "tap", "pos": [1, 2]}]})");
                  },
                  false, "/events/0/frame: expected a whole number from 1 to 1000000", 0},
        LimitCase{"QuitAtTheLastFrame",
                  [] { return std::string(R"({"events": [{"frame": 1000000, "type": "quit"}]})"); }, true, "",
                  1000000},
        LimitCase{
            "DragEndingAtTheLastFrame",
            [] {
                // The latest start that fits: 999979 + 20 moves + 1 for the release = 1000000. One
                // frame later, in the next case, the release would fall on 1000001.
                return std::string(
                    R"({"events": [{"frame": 999979, "type": "drag", "from": [0, 0], "to": [5, 5], "frames": 20}]})");
            },
            true, "", 1000000},
        LimitCase{
            "DragEndingPastTheLastFrame",
            [] {
                return std::string(
                    R"({"events": [{"frame": 999980, "type": "drag", "from": [0, 0], "to": [5, 5], "frames": 20}]})");
            },
            false,
            "/events/0/frames: the drag ends at frame 1000001, past frame 1000000, the last a script may "
            "reach",
            0},
        LimitCase{
            "TapEndingPastTheLastFrame",
            [] { return std::string(R"({"events": [{"frame": 1000000, "type": "tap", "pos": [1, 2]}]})"); },
            false,
            "/events/0/frame: the tap ends at frame 1000001, past frame 1000000, the last a script may reach",
            0},
        LimitCase{"ThreeThousandDragsOverAHundredThousandFrames",
                  [] {
                      // Each drag makes 100000 moves, a press and a release, so 3000 of them make
                      // 3000 x 100002 = 300006000 injections from a small file.
                      return Events(3000, [](std::size_t i) {
                          return R"({"frame": )" + std::to_string(i + 1) +
                                 R"(, "type": "drag", "from": [10, 10], "to": [900, 900], "frames": 100000})";
                      });
                  },
                  false,
                  "/events: the events make 300006000 injections, more than 10000000 (a tap, hold or key "
                  "makes 2, a "
                  "drag over N frames N + 2)",
                  0},
        LimitCase{"LongDragsWithinTheInjectionLimit",
                  [] {
                      // 99 x 100002 = 9900198 injections stay under the limit of 10000000; a
                      // hundredth drag would exceed it. The last drag starts at 99 and is released
                      // at 99 + 100000 + 1 = 100100.
                      return Events(99, [](std::size_t i) {
                          return R"({"frame": )" + std::to_string(i + 1) +
                                 R"(, "type": "drag", "from": [10, 10], "to": [900, 900], "frames": 100000})";
                      });
                  },
                  true, "", 100100},
        LimitCase{"FileLargerThanAllowed",
                  [] { return R"({"events": []})" + std::string(InputScript::kMaxFileBytes, ' '); }, false,
                  "cannot read the file: larger than 16777216 bytes (16777230)", 0}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Velmora::Platform
