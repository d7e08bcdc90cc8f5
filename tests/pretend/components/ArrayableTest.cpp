// PtdArrayable in the "pictures" fixture scene: keys, values and select records choosing the
// picture, the saved pairs across a restart, the flip-book, and the faults it reports.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "SequenceSceneFixture.h"
#include "platform/ContentChecker.h"
#include "platform/Image.h"
#include "platform/LayoutRect.h"
#include "pretend/components/PtdArrayable.h"
#include "pretend/events/SelectArrayEv.h"

namespace Velmora::Pretend {
namespace {

using Platform::LogCapture;

// The accessors look their component up on each call and keep nothing, so a test may call Open a
// second time and go on using them.
class ArrayableTest : public Testing::SequenceSceneTest {
protected:
    PtdArrayable& Picture() const { return *Comp<PtdArrayable>("Picture"); }
    Platform::Image& Image() const { return *Comp<Platform::Image>("Picture"); }
    Platform::Vector2 Size() const { return Find("Canvas/Main/Picture")->Rect().SizeDelta(); }
    // "(none)" stands for a key that was never written, which keeps it apart from a key saved with
    // an empty value.
    std::string Saved(const std::string& key) const {
        std::string value;
        if (!Comp<PtdObject>("Picture")->ObjectData().TryGetString(key, value)) return "(none)";
        return value;
    }
};

TEST_F(ArrayableTest, StartsOnTheDefaultPictureAsAuthored) {
    Open("pictures");
    EXPECT_EQ(Picture().Key(), "ev_k_cake");
    EXPECT_EQ(Picture().Value(), "ev_v_red");
    EXPECT_EQ(Image().Sprite(), "art/pics/red");
    // Neither limited in size nor faded at the start.
    EXPECT_EQ(Size(), Platform::Vector2(150, 150));
    // Together with the 150 x 150 above, full alpha marks a picture that has not been changed yet.
    // The table below relies on this: rows that expect 150 x 150 also expect 1.0, and rendered
    // changes expect 0.5.
    EXPECT_FLOAT_EQ(Image().GetColor().a, 1.0f);
    EXPECT_EQ(Saved("array_key0"), "(none)") << "nothing chosen yet";
}

// Each case sends its events on a fresh scene (cake/red shown, 150 x 150).
struct PictureCase {
    const char* name;
    std::vector<std::string> events;
    const char* key;
    const char* value;
    const char* sprite;
    Platform::Vector2 size;
    float alpha;
};

// GoogleTest finds this overload by the argument's namespace, so it has to stay beside the struct.
// A failing case then prints its name instead of raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

// The scene fixture already derives from the GoogleTest base class, so the parameter comes in
// through WithParamInterface. TestWithParam would bring in that base a second time.
class PictureTable : public ArrayableTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTable, ShowsThePictureOfKeyAndValue) {
    const PictureCase& c = GetParam();
    Open("pictures");
    // The events go out in order on one scene, and the checks below see only the state after the
    // last one.
    for (const std::string& ev : c.events) Send(ev);
    EXPECT_EQ(Picture().Key(), c.key);
    EXPECT_EQ(Picture().Value(), c.value);
    EXPECT_EQ(Image().Sprite(), c.sprite);
    EXPECT_EQ(Size(), c.size);
    EXPECT_FLOAT_EQ(Image().GetColor().a, c.alpha);
}

// A limit of 100 scales both sides alike: red at 200 x 50 becomes 100 x 25, while blue at 40 x 80
// is under the limit and stays as it is. An unknown key or value is still stored, and only the
// picture is left alone. The names become part of the test names, so they must be unique and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, PictureTable,
    ::testing::Values(
        // The larger side is limited to 100 from the native 200 x 50.
        PictureCase{"KeyLimitsTheNativeSize",
                    {"ev_k_cup"},
                    "ev_k_cup",
                    "ev_v_red",
                    "art/pics/cup_red",
                    {100, 100},
                    0.5f},
        PictureCase{"SmallPictureKeepsItsNativeSize",
                    {"ev_v_blue"},
                    "ev_k_cake",
                    "ev_v_blue",
                    "art/pics/blue",
                    {40, 80},
                    0.5f},
        PictureCase{"WideSpriteLimitedByItsWidth",
                    {"ev_v_blue", "ev_v_red"},
                    "ev_k_cake",
                    "ev_v_red",
                    "art/pics/red",
                    {100, 25},
                    0.5f},
        PictureCase{"KeyThenValue",
                    {"ev_k_cup", "ev_v_blue"},
                    "ev_k_cup",
                    "ev_v_blue",
                    "art/pics/cup_blue",
                    {60, 60},
                    0.5f},
        PictureCase{"UnknownKeyKeepsThePicture",
                    {"ev_v_blue", "ev_k_nothing"},
                    "ev_k_nothing",
                    "ev_v_blue",
                    "art/pics/blue",
                    {40, 80},
                    0.5f},
        PictureCase{"UnknownValueKeepsThePicture",
                    {"ev_v_none"},
                    "ev_k_cake",
                    "ev_v_none",
                    "art/pics/red",
                    {150, 150},
                    1.0f},
        // Matches a key and a value filter: the key receiver is tested first and wins.
        PictureCase{"KeyReceiverBeforeValueReceiver",
                    {"ev_both"},
                    "ev_both",
                    "ev_v_red",
                    "art/pics/red",
                    {150, 150},
                    1.0f},
        // The first entry for a key, and the first picture for a value, are the ones used.
        PictureCase{"DuplicateKeyFirstEntryStays",
                    {"ev_k_cup", "ev_k_cake"},
                    "ev_k_cake",
                    "ev_v_red",
                    "art/pics/red",
                    {100, 25},
                    0.5f},
        PictureCase{"SelectRecordChoosesTheKey",
                    {"ev_next"},
                    "ev_k_cup",
                    "ev_v_red",
                    "art/pics/cup_red",
                    {100, 100},
                    0.5f},
        PictureCase{"SelectClampsAtItsLastId",
                    {"ev_far", "ev_next"},
                    "ev_k_cake",
                    "ev_v_red",
                    "art/pics/red",
                    {100, 25},
                    0.5f},
        PictureCase{"SelectRecordWithoutIdsIsSkipped",
                    {"ev_empty"},
                    "ev_k_cake",
                    "ev_v_red",
                    "art/pics/red",
                    {150, 150},
                    1.0f},
        // Authored at 7 of 3 ids, it starts on the last; -1 then gives the middle one.
        PictureCase{"SelectIndexOutsideItsListStartsInside",
                    {"ev_late"},
                    "ev_k_cup",
                    "ev_v_red",
                    "art/pics/cup_red",
                    {100, 100},
                    0.5f}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST_F(ArrayableTest, SaysWhichEventsItReactedTo) {
    Open("pictures");
    PtdArrayable& picture = Picture();
    const BaseSenderEv empty("test", "ev_empty");
    // Calling OnReceiveEvent directly gives access to its return value, which tells whether the
    // component reacted to the event.
    EXPECT_TRUE(picture.OnReceiveEvent(BaseSenderEv("test", "ev_k_cup"), EventScope::Global));
    EXPECT_TRUE(picture.OnReceiveEvent(BaseSenderEv("test", "ev_next"), EventScope::Global));
    EXPECT_FALSE(picture.OnReceiveEvent(empty, EventScope::Global))
        << "a select record without ids hears nothing";
    // This event was accepted above with the Global scope, so the refusal here comes from the
    // scope alone.
    EXPECT_FALSE(picture.OnReceiveEvent(BaseSenderEv("test", "ev_k_cup"), EventScope::Sibling));
    picture.SetIsActive(false);
    EXPECT_FALSE(picture.OnReceiveEvent(BaseSenderEv("test", "ev_v_blue"), EventScope::Global));
    // The events accepted so far changed just the key, so the value is still the authored red
    // unless the inactive component took the blue.
    EXPECT_EQ(picture.Value(), "ev_v_red") << "inactive, it changes nothing";
}

TEST_F(ArrayableTest, WritesItsSavedPairs) {
    Open("pictures");
    Send("ev_v_blue");
    EXPECT_EQ(Saved("array_value0"), "ev_v_blue");
    // A pair is written when its own part changes: choosing a value saves the value and leaves the
    // key unsaved.
    EXPECT_EQ(Saved("array_key0"), "(none)");
    Send("ev_k_cup");
    EXPECT_EQ(Saved("array_key0"), "ev_k_cup");
    EXPECT_EQ(Saved("select_key0"), "(none)") << "a key receiver chose it";
    Send("ev_late");
    EXPECT_EQ(Saved("array_key0"), "ev_k_cup");
    // The saved number is the position of the select record in m_selectKeyEvs, not the position
    // inside its ids. The record that answers "ev_late" is number 2.
    EXPECT_EQ(Saved("select_key0"), "2");
    // Each record keeps its own position. Choosing the cup by "ev_k_cup" did not move record 0, so
    // this step goes from its first id to the cup at position 1. The key is the cup before and
    // after, yet the saved record changes from 2 to 0.
    Send("ev_next");
    EXPECT_EQ(Saved("array_key0"), "ev_k_cup");
    EXPECT_EQ(Saved("select_key0"), "0");
}

TEST_F(ArrayableTest, ReopensWithTheSavedPictureAndSelection) {
    Open("pictures");
    // The select record steps cake -> cup -> cake (the second cake, position 2).
    Send("ev_next");
    Send("ev_next");
    Send("ev_v_blue");
    // The save has to come after the last event and before the second Open, which reads the stored
    // pairs back.
    m_gc->Save();

    Open("pictures", true);
    EXPECT_EQ(Picture().Key(), "ev_k_cake");
    EXPECT_EQ(Picture().Value(), "ev_v_blue");
    EXPECT_EQ(Image().Sprite(), "art/pics/blue");
    EXPECT_EQ(Size(), Platform::Vector2(40, 80)) << "rendered as a change, so limited";
    // The select record is back at the last position holding the key: one step back is the
    // cup (from the first cake it would have stayed on cake).
    Send("ev_prev");
    EXPECT_EQ(Picture().Key(), "ev_k_cup");
    EXPECT_EQ(Image().Sprite(), "art/pics/cup_blue");
}

TEST_F(ArrayableTest, SavedSelectRecordThatIsNotThereIsIgnored) {
    // The scene logs faults of its own on each Open, so this test counts one exact message and not
    // the total.
    LogCapture log;
    Open("pictures");
    Send("ev_next");
    // "ev_next" has just saved record 0 with the cup as key. Overwriting the record number alone
    // leaves a valid key beside a record number that does not exist.
    Comp<PtdObject>("Picture")->ObjectData().InsertPair(KVData("select_key0", "9"));
    m_gc->Save();

    Open("pictures", true);
    EXPECT_EQ(log.CountContaining("PtdArrayable on Canvas/Main/Picture: saved select record \"9\" is not one "
                                  "of its 3 select records"),
              1);
    EXPECT_EQ(Picture().Key(), "ev_k_cup") << "the saved key still counts";
    // From the authored start, position 0, one step gives the cup at position 1. Had the record
    // been moved to the saved cup, the same step would have reached the cake at position 2.
    Send("ev_next");
    EXPECT_EQ(Picture().Key(), "ev_k_cup") << "the select record was left at its authored start";
}

TEST_F(ArrayableTest, FaultyContentIsReportedOnceAndTheSceneRuns) {
    // The capture must exist before Open, because the faults are reported while the scene starts.
    LogCapture log;
    Open("pictures");
    const std::string at = "PtdArrayable on Canvas/Main/Picture: ";
    for (const std::string& line :
         {at + "m_keyData 2: key \"ev_k_cake\" is given twice; the first entry with it is used",
          at +
              "m_keyData 0 (key \"ev_k_cake\"): value \"ev_v_red\" is given twice; the first picture with it "
              "is used",
          at + "m_selectKeyEvs 1 has no ids (m_ids); it is skipped",
          at + "m_selectKeyEvs 2: index 7 is outside its 3 ids; it starts at 2"})
        EXPECT_EQ(log.CountContaining(line), 1) << line;
    // The four lines above account for the whole count, so a further report from any PtdArrayable
    // in the scene fails here.
    EXPECT_EQ(log.CountContaining("PtdArrayable on"), 4) << "and nothing else";
    Step(3);
    // These two events go to the select records reported above, the one without ids and the one
    // whose index was out of range. Using them must not repeat the report.
    Send("ev_empty");
    Send("ev_late");
    EXPECT_EQ(log.CountContaining("PtdArrayable on"), 4) << "said once, not on every event";
}

TEST_F(ArrayableTest, FlipBookShowsEachPictureForItsDurationOnce) {
    Open("pictures");
    // The flip-book runs through the pictures of the current key, so the cup is chosen first and
    // its red and blue pictures are the ones expected.
    Send("ev_k_cup");
    Send("ev_anim");
    ASSERT_TRUE(Picture().IsAnimating());
    std::vector<std::string> shown;
    std::vector<int> frames;
    // The cap of 40 steps, 5 s at 0.125 s each, turns a flip-book that does not end into a failed
    // check instead of an endless loop.
    for (int i = 0; i < 40 && Picture().IsAnimating(); ++i) {
        Step();
        // A new entry starts when the sprite differs from the last one seen. "shown" and "frames"
        // grow together, so frames[i] is the number of steps during which shown[i] was visible.
        if (shown.empty() || shown.back() != Image().Sprite()) {
            shown.push_back(Image().Sprite());
            frames.push_back(0);
        }
        ++frames.back();
    }
    EXPECT_FALSE(Picture().IsAnimating()) << "plays once";
    EXPECT_EQ(shown, (std::vector<std::string>{"art/pics/cup_red", "art/pics/cup_blue"}));
    ASSERT_EQ(frames.size(), 2u);
    // Each picture holds for at least its 0.25 s (two steps of 0.125 s), and the whole
    // flip-book ends soon after its 0.5 s.
    EXPECT_GE(frames[0], 2);
    EXPECT_GE(frames[1], 2);
    // Two pictures of two steps make 4 steps in all; the bound of 10 leaves room for the steps
    // around the start and the end.
    EXPECT_LE(frames[0] + frames[1], 10);
    Step(10);
    EXPECT_EQ(Image().Sprite(), "art/pics/cup_blue") << "stays on the last picture";
}

TEST_F(ArrayableTest, FlipBookNeedsAKnownKey) {
    Open("pictures");
    PtdArrayable& noKey = *Comp<PtdArrayable>("NoKey");
    // With no entry for its key there are no pictures to play, so the animation event is refused
    // and the sprite stays as authored.
    EXPECT_EQ(noKey.CurrentValueData(), nullptr);
    EXPECT_FALSE(noKey.OnReceiveEvent(BaseSenderEv("test", "ev_anim"), EventScope::Global));
    EXPECT_FALSE(noKey.IsAnimating());
    EXPECT_EQ(Comp<Platform::Image>("NoKey")->Sprite(), "art/pics/plain");
}

TEST_F(ArrayableTest, ReinitRestoresAlphaAndScale) {
    Open("pictures");
    Send("ev_v_blue");
    Find("Canvas/Main/Picture")->Rect().SetLocalScale({2, 3, 1});
    // This confirms that the picture really was faded. Without it, the alpha of 1 after Reinit
    // would prove nothing.
    ASSERT_FLOAT_EQ(Image().GetColor().a, 0.5f);
    // Switching the component off first shows that Reinit also makes it active again.
    Picture().SetIsActive(false);
    Picture().Reinit();
    EXPECT_FLOAT_EQ(Image().GetColor().a, 1.0f);
    EXPECT_EQ(Find("Canvas/Main/Picture")->Rect().LocalScale(), Platform::Vector3(1, 1, 1));
    EXPECT_TRUE(Picture().IsActive());
}

// Deltas far past either end clamp to the list; nothing wraps around.
struct ClampCase {
    const char* name;
    // Position before the step, in a list of three ids, so the valid positions are 0 to 2.
    int start;
    int delta;
    int expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

// No scene is needed here, because the select record is a plain value that can be filled in and
// asked directly.
class SelectClampTable : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SelectClampTable, ClampsWithoutWrapping) {
    const ClampCase& c = GetParam();
    SelectArrayEv select;
    SelectableEv step;
    step.m_eventId = "ev_step";
    step.m_delta = c.delta;
    select.m_selectEvs = {step};
    select.m_ids = {"a", "b", "c"};
    select.m_idx = c.start;
    // Matches does two things: it reports whether the event fits, and it moves m_idx by the delta
    // of the filter that fitted. It returns true even when clamping leaves the position where it
    // was, as with +1 at the last id.
    EXPECT_TRUE(select.Matches(BaseSenderEv("ev_step"), EventScope::Internal, false));
    EXPECT_EQ(select.m_idx, c.expected);
}

// Starting from 1 or 2, adding INT_MAX does not fit in an int, so these rows fail if the sum is
// formed in int before it is clamped. The INT_MIN rows check the lower end, where the result must
// be 0.
INSTANTIATE_TEST_SUITE_P(
    Deltas, SelectClampTable,
    ::testing::Values(ClampCase{"PlusOneAtLast", 2, 1, 2}, ClampCase{"MinusOneAtFirst", 0, -1, 0},
                      ClampCase{"LargestDelta", 1, INT_MAX, 2}, ClampCase{"SmallestDelta", 1, INT_MIN, 0},
                      ClampCase{"LargestDeltaFromLast", 2, INT_MAX, 2},
                      ClampCase{"SmallestDeltaFromFirst", 0, INT_MIN, 0}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST(ArrayableContentCheckTest, FaultsTheDataShowsAreListed) {
    Platform::World world;
    // The types are registered before Run, which works on this same context.
    Platform::RegisterPlatformTypes(world.Context().Types());
    RegisterFrameworkTypes(world.Context().Types());
    world.Context().Types().Register<Testing::EventRecorder>("TestEventLog");
    std::vector<std::string> problems;
    const std::filesystem::path dir = std::filesystem::path(VELMORA_FIXTURES_DIR) / "sequence" / "check";
    // The result is not the number of problems: it is 1 here, while eight problems are listed.
    EXPECT_EQ(Platform::ContentChecker::Run(world.Context(), dir, problems), 1);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    const std::string at = "scenes/faults.json: /objects/1/children/0/children/";
    // Lines ending in a colon and a space pin down only the place of the fault and leave its
    // wording free; the others also fix the text.
    for (const std::string& line : {
             at + "0/behaviours/2/m_keyData/1/m_valueData/0/m_sprite: ",
             at + "0/behaviours/2/m_keyData: entry 2: key \"ev_k_cake\" is given twice",
             at + "0/behaviours/2/m_keyData/0/m_valueData: entry 1: value \"ev_v_red\" is given twice",
             at + "0/behaviours/2/m_selectKeyEvs: entry 0 has no ids (m_ids)",
             at + "0/behaviours/2/m_selectKeyEvs: entry 1: index 3 is outside its 2 ids",
             at + "1/behaviours/1/m_startTweenId: ",
             at + "1/behaviours/1/m_doneTweenId: ",
             at + "2/behaviours/1/m_puzzleables: entry 1 is not a puzzle condition",
         })
        EXPECT_NE(all.find(line), std::string::npos) << line << "\n" << all;
    // The search above proves that each expected fault is present, and the exact count proves that
    // nothing else was reported.
    EXPECT_EQ(problems.size(), 8u) << all;
}

}  // namespace
}  // namespace Velmora::Pretend
