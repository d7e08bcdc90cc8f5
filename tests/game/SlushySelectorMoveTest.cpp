// The machine strip, run in its fixture scene: layout of the machines, the slide that brings
// a chosen machine to the centre, and the arrival event.
#include <gtest/gtest.h>

#include <string>

#include "SlushyTestSupport.h"

namespace Oakhaven::Coralbake::Testing {
namespace {

// These tests send flavour requests to the machine strip and watch its x position, its tween and
// the events heard by the scene's listener. A request named like "cherry_come" or "ev_pick_lime"
// picks a machine, the strip slides until that machine is centred, and the "_come" form also ends
// in an arrival event. Time advances only through Step, so the number of frames decides whether a
// check sees the slide under way or finished.
class SlushySelectorMoveTest : public SlushySceneTest {
protected:
    float StripX() const { return Find("Canvas/Main/Strip")->Rect().AnchoredPosition().x; }
    float StripY() const { return Find("Canvas/Main/Strip")->Rect().AnchoredPosition().y; }
};

TEST_F(SlushySelectorMoveTest, MachinesAreLaidOutSideBySideInChildOrder) {
    Load("slushy");
    SlushySelectorMove* strip = Strip();
    ASSERT_EQ(strip->Machines().size(), 3u);
    const char* names[] = {"MachineCherry", "MachineLime", "MachineBlueBerry"};
    const float authoredY[] = {10, 20, 30};
    for (std::size_t i = 0; i < 3; ++i) {
        const Velmora::Platform::SceneObject* machine = strip->Machines()[i].Get();
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->Name(), names[i]);
        // Layout sets x to 0, 320 and 640 but leaves each machine the y it was authored with.
        EXPECT_EQ(machine->Rect().AnchoredPosition(), (Velmora::Platform::Vector2{320.0f * i, authoredY[i]}));
    }
    EXPECT_EQ(Find("Canvas/Main/Strip/Label")->Rect().AnchoredPosition().x, 77.0f) << "not a machine";
    // The gap after the last machine is not counted: 960 - 45 = 915.
    EXPECT_FLOAT_EQ(strip->Width(), 3 * 320.0f - 45.0f);
    EXPECT_FLOAT_EQ(Find("Canvas/Main/Strip")->Rect().RectSize().x, 915.0f);
    EXPECT_EQ(SlushySelectorMove::MachineKey(*strip->Machines()[2].Get()), "BlueBerry");
}

TEST_F(SlushySelectorMoveTest, TheChosenMachineSlidesToTheCentreAndOnlyAComeFromMoveReportsArrival) {
    struct Case {
        const char* name;
        const char* sender;
        const char* event;
        float x;                // 915 / 2 - i * 320 - 160 + 22.5
        const char* arrival;    // empty: none
    };
    // For i = 0 the target is 457.5 - 0 - 160 + 22.5 = 320; each further machine takes off 320,
    // giving 0 and -320. Flavours match whatever their case, but the arrival event spells the key
    // as the machine's name does.
    const Case cases[] = {
        {"come from, first machine", "menu", "cherry_come", 320.0f, "strip/ev_arrived_Cherry"},
        {"come from, key in other case", "menu", "BLUEBERRY_come", -320.0f, "strip/ev_arrived_BlueBerry"},
        {"fill, silent", "picker", "ev_pick_blueberry", -320.0f, ""},
        {"fill, middle machine", "picker", "ev_pick_lime", 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene also brings an empty listener log, which the arrival count below depends
        // on.
        Reload("slushy");
        const float y = StripY();
        // 100 is none of the targets, so a slide to the middle machine at x = 0 shows up as well.
        Find("Canvas/Main/Strip")->Rect().SetAnchoredPosition({100.0f, y});
        Send(c.sender, c.event);
        // The tween's first step starts it; the next two cover its 0.2 s.
        Step(0.1f, 2);
        EXPECT_TRUE(Strip()->Tweener().IsPlaying());
        EXPECT_NE(StripX(), 100.0f);
        EXPECT_NE(StripX(), c.x);
        EXPECT_EQ(Events().Count(c.arrival), 0) << "not there yet";
        Step(0.1f);
        EXPECT_NEAR(StripX(), c.x, 1e-3f);
        EXPECT_FLOAT_EQ(StripY(), y);
        Step(0.1f, 2);
        EXPECT_FALSE(Strip()->Tweener().IsPlaying());
        // Counts whatever the strip sent, so an arrival under a wrong name fails too.
        int arrivals = 0;
        for (const std::string& e : Events().Entries()) arrivals += e.starts_with("strip/") ? 1 : 0;
        if (*c.arrival) {
            EXPECT_EQ(arrivals, 1);
            EXPECT_EQ(Events().Count(c.arrival), 1);
        } else {
            EXPECT_EQ(arrivals, 0);
        }
    }
}

TEST_F(SlushySelectorMoveTest, ANewChoiceReplacesTheMoveUnderWay) {
    Load("slushy");
    Send("menu", "blueberry_come");
    Step(0.1f);
    Send("menu", "cherry_come");
    // One frame starts the new tween, two cover its 0.2 s and one is left over for the arrival to
    // be heard.
    Step(0.1f, 4);
    EXPECT_NEAR(StripX(), 320.0f, 1e-3f);
    EXPECT_EQ(Events().Count("strip/ev_arrived_BlueBerry"), 0);
    EXPECT_EQ(Events().Count("strip/ev_arrived_Cherry"), 1);
    // The same machine again replays its move.
    Send("menu", "lime_come");
    Step(0.1f, 4);
    Send("menu", "lime_come");
    // The strip already stands at x = 0, so the position cannot show this second move; the second
    // arrival event does.
    Step(0.1f, 4);
    EXPECT_NEAR(StripX(), 0.0f, 1e-3f);
    EXPECT_EQ(Events().Count("strip/ev_arrived_Lime"), 2);
}

TEST_F(SlushySelectorMoveTest, AnUnknownFlavourOrAnEventIdShorterThanThePatternMovesNothing) {
    Load("slushy");
    const float x = StripX();
    Send("menu", "mango_come");
    Send("menu", "_come");   // no flavour at all
    // The prefix with nothing after it, the counterpart of the bare "_come" above.
    Send("picker", "ev_pick_");
    Step(0.1f, 5);
    EXPECT_FALSE(Strip()->Tweener().IsPlaying());
    EXPECT_EQ(StripX(), x);
    // A total of three also rules out an arrival event from the strip.
    EXPECT_TRUE(Events().heard.size() == 3u) << "only the three requests were heard";
}

class SlushyBareStripTest : public SlushySceneTest {};

TEST_F(SlushyBareStripTest, AStripWithoutMachinesIsMinusTheGapWideAndNeverMoves) {
    Load("bare");
    SlushySelectorMove* strip = Strip();
    EXPECT_TRUE(strip->Machines().empty());
    // The width formula with no machines: 0 * 320 - 45 = -45. It is not clamped to zero.
    EXPECT_FLOAT_EQ(strip->Width(), -45.0f);
    Send("menu", "cherry_come");
    Send("picker", "ev_pick_lime");
    Step(0.1f, 5);
    EXPECT_FALSE(strip->Tweener().IsPlaying());
    // Both requests leave the strip at its authored place, since there is no machine to centre.
    EXPECT_EQ(Find("Canvas/Main/Strip")->Rect().AnchoredPosition(), (Velmora::Platform::Vector2{30, 500}));
    EXPECT_EQ(Find("Canvas/Main/Strip/Label")->Rect().AnchoredPosition().x, 77.0f);
}

}  // namespace
}  // namespace Oakhaven::Coralbake::Testing
