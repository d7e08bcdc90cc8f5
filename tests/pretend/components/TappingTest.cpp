// PtdTappable driven by real clicks on its image, with the scene's game controller delivering
// its steps; the saved step through the real binary and its ptddata.txt; the content checks
// of the tap and pool components.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/ContentChecker.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/components/PtdTappable.h"
#include "support/CommandRun.h"
#include "support/ControllerTicker.h"
#include "support/EventRecorder.h"
#include "support/FileText.h"
#include "support/NoEngineStarter.h"
#include "support/RunOutput.h"

namespace Velmora::Pretend {
namespace {

using Platform::SceneObject;

// Checks how clicks on an object walk through its list of tap steps, and how the step reached is
// saved, loaded and checked. Most tests use a small scene built in code: they set the tappable's
// fields, call Start, then click with Tap and compare the events heard with the saved index. The
// end-to-end tests run the real program on fixture scenes and read its output, save file and dump.
// The last test runs the content checker over the same fixtures. A tap plays the step after the
// current one, so with steps a, b, c and a start at 0 the first event is ev_b.
TapSenderEv Step(const char* eventId) {
    return TapSenderEv("bell", eventId);
}

// A 1000 x 1000 screen mapped one to one; the bell is a 100 x 100 image at the centre.
struct BellScene {
    static constexpr float kDt = 0.1f;

    // Builds the scene but starts nothing, so a test can still change the tappable's fields before
    // Start. The types are registered before any object is made. The bell covers 450 to 550 on
    // both axes, which puts the clicks at 500, 500 in its middle.
    BellScene() {
        Platform::RegisterPlatformTypes(world.Context().Types());
        RegisterFrameworkTypes(world.Context().Types());
        world.SetScreenSize({1000, 1000});
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddBehaviour<Platform::Canvas>();
        canvas->Rect().SetAnchors({0, 0}, {0, 0});
        canvas->Rect().SetSizeDelta({1000, 1000});
        canvas->Rect().SetAnchoredPosition({500, 500});
        SceneObject* main = world.CreateObject("Main", canvas);
        main->Rect().SetSizeDelta({1000, 1000});
        SceneObject* listener = world.CreateObject("Listener", main);
        listener->AddBehaviour<PtdObject>();
        log = listener->AddBehaviour<Velmora::Testing::EventRecorder>();
        bell = world.CreateObject("Bell", main);
        bell->Rect().SetSizeDelta({100, 100});
        bell->AddBehaviour<Platform::Image>();
        bell->AddBehaviour<PtdObject>();
        tappable = bell->AddBehaviour<PtdTappable>();
        tappable->m_tapData = {Step("ev_a"), Step("ev_b"), Step("ev_c")};
        gc = world.CreateObject("Game")->AddBehaviour<PtdGameController>();
        gc->m_screenId = "taps";
        gc->m_mainScreen.Reset(main);
        gc->m_objectRoot = Platform::LayoutRectRef(main);
        gc->m_layerGroup = Platform::LayoutRectRef(main);
    }
    // Call this once, after the fields are set: the warnings about bad settings come out here. The
    // ticker is added once the controller has started and gets its pointer before the first frame
    // is stepped.
    void Start() {
        gc->StartSceneController(starter);
        gc->Object().AddBehaviour<Velmora::Testing::ControllerTicker>()->controller = gc;
    }
    // A click on the bell: down, up on the next frame, then one frame more.
    void Tap() {
        world.Pointers().Down(0, {500, 500});
        // The frame between down and up lets the press be seen on its own. With the one after the
        // release, a click takes two frames, 0.2 s in all, which the delay test counts on.
        world.Step(kDt);
        world.Pointers().Up(0, {500, 500});
        world.Step(kDt);
    }
    void Taps(int n) {
        for (int i = 0; i < n; ++i) Tap();
    }
    // Reads the step from the bell's save data, where it is kept as text. Without a saved pair the
    // result is an empty string, which is how a test sees that nothing was saved.
    std::string SavedIndex() {
        std::string value;
        bell->GetBehaviour<PtdObject>()->ObjectData().TryGetString("tap_idx0", value);
        return value;
    }

    // The raw pointers below point at objects made in this world and own nothing, so they are good
    // only as long as it lives.
    Platform::World world;
    Velmora::Testing::NoEngineStarter starter;
    SceneObject* bell = nullptr;
    PtdTappable* tappable = nullptr;
    PtdGameController* gc = nullptr;
    Velmora::Testing::EventRecorder* log = nullptr;
};

// Each test gets a fresh BellScene as its base. Tests that loop over cases build a further one per
// case, so that the step reached in one case does not carry over into the next.
class TappingTest : public ::testing::Test, public BellScene {};

// Where the steps start and what the first taps play: each tap plays the step after the
// current one, round the end; a start outside the list starts at the last step, with one warning.
struct StartCase {
    const char* name;
    int startIdx;
    int taps;
    // The event ids in the order heard, joined by single spaces.
    const char* expected;
    // Text, as in the save data; the test also turns it into a number to compare with Index().
    const char* savedIndex;
    int warnings;
};
class TapStartTest : public TappingTest, public ::testing::WithParamInterface<StartCase> {};

// From start 0, four taps reach steps 1, 2, 0, 1 and save "1". A start of 7 is outside the three
// steps, so it becomes 2 with one warning, and two taps reach 0 and 1. A start of -2 is treated
// the same way, and three taps reach 0, 1, 2.
TEST_P(TapStartTest, EachTapPlaysTheNextStepAndSavesIt) {
    const StartCase& c = GetParam();
    tappable->m_startIdx = c.startIdx;
    // Made before Start, so that the warning about the start index is caught.
    Platform::LogCapture capture;
    Start();
    EXPECT_EQ(capture.Count(Platform::LogLevel::Warning), c.warnings);
    if (c.warnings > 0) {
        EXPECT_EQ(
            capture.CountContaining("Canvas/Main/Bell: PtdTappable m_startIdx " + std::to_string(c.startIdx)),
            1);
    }
    Taps(c.taps);
    EXPECT_EQ(log->Ids(), c.expected);
    // Ids() is compared without the sender, so these counts check that every one of the events
    // came from the bell.
    EXPECT_EQ(log->Count("bell/ev_a") + log->Count("bell/ev_b") + log->Count("bell/ev_c"), c.taps)
        << "from the bell";
    EXPECT_EQ(SavedIndex(), c.savedIndex);
    EXPECT_EQ(tappable->Index(), std::stoi(c.savedIndex));
    // A second pair under the same key would leave it open which step is the saved one, so each
    // tap has to replace the pair.
    EXPECT_EQ(bell->GetBehaviour<PtdObject>()->ObjectData().GetStrings("tap_idx0").size(), 1u)
        << "one pair, replaced";
}

// Shows the case by name in a failure message instead of as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Starts, TapStartTest,
                         ::testing::Values(StartCase{"AtZero", 0, 4, "ev_b ev_c ev_a ev_b", "1", 0},
                                           StartCase{"AtTheLast", 2, 2, "ev_a ev_b", "1", 0},
                                           StartCase{"PastTheEnd", 7, 2, "ev_a ev_b", "1", 1},
                                           StartCase{"Negative", -2, 3, "ev_a ev_b ev_c", "2", 1}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.name);
                         });

// The start index and the delay are set as well, to show that an empty list comes before both:
// there is no second warning about index 3, and a tap does not start the 5 s delay.
TEST_F(TappingTest, WithoutStepsTapsDoNothingAndOneWarningSaysSo) {
    tappable->m_tapData.clear();
    tappable->m_startIdx = 3;
    tappable->m_hasNextTapDelay = true;
    tappable->m_delayTapTime = 5.0f;
    Platform::LogCapture capture;
    Start();
    Taps(3);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.CountContaining(
                  "Canvas/Main/Bell: PtdTappable has no tap steps (m_tapData); taps do nothing"),
              1);
    EXPECT_EQ(log->Ids(), "");
    EXPECT_EQ(SavedIndex(), "") << "nothing saved";
    EXPECT_TRUE(tappable->IsTappable()) << "no delay started";
}

// The two clicks take four frames, 0.4 s, so the second falls inside the 0.5 s delay. It neither
// plays nor saves a step. Three more frames bring the total to 0.7 s, and the next tap goes on
// from step 1 to step 2, so the blocked tap was dropped and not queued.
TEST_F(TappingTest, TheDelayBlocksTapsUntilItHasRunOut) {
    tappable->m_hasNextTapDelay = true;
    tappable->m_delayTapTime = 0.5f;
    Start();
    Tap();  // accepted; two frames of the delay have gone by
    EXPECT_FALSE(tappable->IsTappable());
    Tap();  // 0.2 s in: still blocked
    EXPECT_EQ(log->Ids(), "ev_b");
    EXPECT_EQ(SavedIndex(), "1");
    for (int i = 0; i < 3; ++i) world.Step(kDt);  // past 0.5 s
    EXPECT_TRUE(tappable->IsTappable());
    Tap();
    EXPECT_EQ(log->Ids(), "ev_b ev_c");
    EXPECT_EQ(SavedIndex(), "2");
}

TEST_F(TappingTest, AnInactiveTappableIgnoresTapsUntilSwitchedOn) {
    tappable->m_isInactive = true;
    // Matched by sender and event id; the flag is the state to switch to, here on.
    ActivatorEv on;
    on.m_type = EventScope::Global;
    on.m_senderId = "selector";
    on.m_eventId = "ev_on";
    on.m_flag = true;
    tappable->m_activateEvs = {on};
    Start();
    EXPECT_FALSE(tappable->IsTappable());
    Taps(2);
    EXPECT_EQ(log->Ids(), "");
    log->BroadcastEvent(BaseSenderEv("selector", "ev_on"));
    // Empties the recorder after the switching event, so that only what the next tap plays is
    // compared.
    log->Clear();
    Tap();
    // The first step after the start, so the two ignored taps did not move the index.
    EXPECT_EQ(log->Ids(), "ev_b");
}

// The puzzle is solved only while the current step is the puzzle step, not from then on. With
// three steps and puzzle step 2, two taps land on 2, a third wraps to 0 and unsolves it, and five
// taps land on 2 again.
TEST_F(TappingTest, SolvedExactlyAtThePuzzleStep) {
    struct Case {
        bool puzzleable;
        int taps;
        bool solved;
    } cases[] = {{true, 0, false}, {true, 1, false}, {true, 2, true},
                 {true, 3, false}, {true, 5, true},  {false, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.taps) + (c.puzzleable ? " taps, puzzle" : " taps, no puzzle"));
        BellScene t;
        t.tappable->m_isPuzzleable = c.puzzleable;
        t.tappable->m_puzzleableIdx = 2;
        t.Start();
        t.Taps(c.taps);
        // Asks through the interface, so the test covers the answer a user of
        // IPuzzleSolveCondition gets.
        const IPuzzleSolveCondition& condition = *t.tappable;
        EXPECT_EQ(condition.HasSolved(), c.solved);
    }
}

// A saved "2" goes on with steps 0 and 1. "3" and "-1" are numbers outside the list: they warn,
// and the start at 0 stays, so the taps play steps 1 and 2. "x" is no number and is passed over
// without a warning.
TEST_F(TappingTest, ASavedStepIsWhereTheTapsGoOnAndOneOutsideTheListIsIgnored) {
    struct Case {
        const char* saved;
        const char* expected;
        int warnings;
    } cases[] = {{"2", "ev_a ev_b", 0},
                 {"0", "ev_b ev_c", 0},
                 {"3", "ev_b ev_c", 1},
                 {"-1", "ev_b ev_c", 1},
                 {"x", "ev_b ev_c", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        BellScene t;
        t.Start();
        auto data = std::make_shared<SaveObjectData>("Bell");
        data->AddPair(KVData("tap_idx0", c.saved));
        // Made after Start, so only warnings from loading are counted.
        Platform::LogCapture capture;
        t.bell->GetBehaviour<PtdObject>()->OnLoad(data);
        EXPECT_EQ(capture.Count(Platform::LogLevel::Warning), c.warnings);
        if (c.warnings > 0) {
            EXPECT_TRUE(capture.Contains("Canvas/Main/Bell: PtdTappable saved tap step"));
        }
        t.Taps(2);
        EXPECT_EQ(t.log->Ids(), c.expected);
    }
}

// ---- the real binary: the step reached is in ptddata.txt and the next run goes on from it ----

class TappingEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs that go on at the same time out of each
        // other's files.
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-tapping-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left, since an old save file
        // would change the step the first run starts from.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    static std::string Fixture(const std::string& name) {
        return std::string(VELMORA_FIXTURES_DIR) + "/tapping/" + name;
    }

    // Every run in a test uses the same data directory, which is how a second run finds the first
    // one's save. The dump goes to the same path each time, so it describes the latest run.
    Velmora::Testing::CommandRun Run(const std::string& scene, const std::string& input) {
        return Velmora::Testing::RunCommand(std::string(VELMORA_TREATWORKS_BIN) + " --headless --content " +
                                            Fixture("") + " --scene " + scene + " --data-dir " +
                                            (m_dir / "data").string() + " --input " + Fixture(input) +
                                            " --dump " + (m_dir / "dump.json").string());
    }
    // Returns the pairs by value. Looking up a missing key with [] gives an empty string, so a
    // step that was not saved shows up as a failed comparison.
    std::map<std::string, std::string> Saved(const std::string& scene, const std::string& id) {
        return Velmora::Testing::SavedPairs(Velmora::Testing::ReadJson(m_dir / "data" / "ptddata.txt"), scene,
                                            id);
    }
    static int Lines(const std::string& output, const std::string& level) {
        std::istringstream in(output);
        int n = 0;
        // Counts a line only when the level in brackets is at its very start, so the same word
        // further along in a message does not count.
        for (std::string line; std::getline(in, line);) n += line.rfind("[" + level + "]", 0) == 0;
        return n;
    }

    std::filesystem::path m_dir;
};

TEST_F(TappingEndToEndTest, TheSavedStepContinuesInTheNextRun) {
    auto first = Run("taps", "input_taps.json");
    // Stops here when the program failed, as the save file would then say nothing about the taps.
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(Lines(first.output, "warning") + Lines(first.output, "error"), 0) << first.output;
    EXPECT_EQ(Saved("taps", "Bell")["tap_idx0"], "2");
    // Starting over from step 0 would save 1; going on from step 2 wraps to 0.
    auto second = Run("taps", "input_one_tap.json");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Saved("taps", "Bell")["tap_idx0"], "0");
}

TEST_F(TappingEndToEndTest, BrokenTapAndPoolSettingsWarnOnceEachAndTheSceneRunsOn) {
    auto run = Run("faults", "input_faults.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Lines(run.output, "error"), 0) << run.output;
    const char* expected[] = {
        "Canvas/Main/Silent: PtdTappable has no tap steps (m_tapData); taps do nothing",
        "Canvas/Main/Late: PtdTappable m_startIdx 9 is outside its 2 tap steps",
        "Canvas/Main/Early: PtdTappable m_startIdx -1 is outside its 2 tap steps",
        "Canvas/Main/Jar: PtdPoolable item 0 names no object (m_item); it is left out of the pool",
        "Canvas/Main/Jar: PtdPoolable lists Canvas/Main/Cookie again at item 2; it is in the pool once",
    };
    for (const char* line : expected)
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    // Together with the loop above this shows that each warning came exactly once: five different
    // texts were found, and there are five warnings in all.
    EXPECT_EQ(Lines(run.output, "warning"), 5) << run.output;
    // Late's first tap plays ev_a, which asks the pool: its one good item goes out.
    Velmora::Platform::Json dump = Velmora::Testing::ReadJson(m_dir / "dump.json");
    // Read from the dump, which shows that the pool still works after leaving out its empty and
    // repeated items.
    EXPECT_EQ(Velmora::Testing::FindDumped(dump, "Canvas/Main/Cookie").entry["active"], true);
}

// ---- the content checker names each broken setting at its place in the file ----

TEST(TappingContentCheckTest, BrokenTapAndPoolSettingsAreListed) {
    // The checker needs the same registered types as the game, but no scene is started here.
    Platform::World world;
    Platform::RegisterPlatformTypes(world.Context().Types());
    RegisterFrameworkTypes(world.Context().Types());
    std::vector<std::string> problems;
    const std::filesystem::path dir = std::filesystem::path(VELMORA_FIXTURES_DIR) / "tapping";
    // The result is 1 although six problems are listed, so it is not the number of problems.
    EXPECT_EQ(Platform::ContentChecker::Run(world.Context(), dir, problems), 1);
    // The paths give the place in the scene file, counted from 0: behaviours/2 is an object's
    // third behaviour. Late, child 1, has two entries, because its puzzle step is checked here
    // too, while the running scene warns only about its start index.
    const std::string at = "scenes/faults.json: /objects/1/children/0/children/";
    std::vector<std::string> expected = {
        at + "0/behaviours/2/m_tapData: no tap steps; taps on the object do nothing",
        at + "1/behaviours/2/m_startIdx: 9 is not one of the 2 tap steps (0 to 1); the object starts at the "
             "last step",
        at + "1/behaviours/2/m_puzzleableIdx: 3 is not one of the 2 tap steps (0 to 1); the puzzle can never "
             "be solved",
        at + "2/behaviours/2/m_startIdx: -1 is not one of the 2 tap steps (0 to 1); the object starts at the "
             "last step",
        at + "3/behaviours/2/m_items: item 0 names no object with a PtdObject; it is left out of the pool",
        at + "3/behaviours/2/m_items: item 2 is Canvas/Main/Cookie again (item 1); the pool holds it once",
    };
    // Has to stop the test on a mismatch, because the loop below reads both lists by the same
    // index. It also makes the order of the problems part of the check.
    ASSERT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(problems[i].find(expected[i]), std::string::npos)
            << problems[i] << "\nwanted " << expected[i];
}

}  // namespace
}  // namespace Velmora::Pretend
