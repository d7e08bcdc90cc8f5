// The event records as authored data: every record reads its base fields first and writes
// its fields back in declaration order; faults inside nested records name their JSON path.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "platform/FieldCodec.h"
#include "platform/Json.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/ColliderData.h"
#include "pretend/ICollider.h"
#include "pretend/OnCollideData.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/PtdObject.h"
#include "pretend/TweenableData.h"
#include "pretend/events/ActivatorEv.h"
#include "pretend/events/ArrayableAnimEv.h"
#include "pretend/events/ArrayableEv.h"
#include "pretend/events/AttachEv.h"
#include "pretend/events/AudioEv.h"
#include "pretend/events/AudioVisualEv.h"
#include "pretend/events/BannerToggleEv.h"
#include "pretend/events/CloneableEv.h"
#include "pretend/events/CollisionSenderEv.h"
#include "pretend/events/CounterDeltaEv.h"
#include "pretend/events/CounterMaxEv.h"
#include "pretend/events/DestroyerEv.h"
#include "pretend/events/LimitSpriteSelectionEv.h"
#include "pretend/events/MaskEnableEvent.h"
#include "pretend/events/NavigatorSceneEv.h"
#include "pretend/events/OnStoppedSenderEv.h"
#include "pretend/events/PoolableEv.h"
#include "pretend/events/PoolableSenderEv.h"
#include "pretend/events/PuzzleableEv.h"
#include "pretend/events/RandomNumberEvent.h"
#include "pretend/events/RandomNumberSenderEv.h"
#include "pretend/events/RecordEv.h"
#include "pretend/events/RendererEv.h"
#include "pretend/events/ScreenCaptureEv.h"
#include "pretend/events/SelectArrayEv.h"
#include "pretend/events/SelectableEv.h"
#include "pretend/events/SequentialEv.h"
#include "pretend/events/StickableEv.h"
#include "pretend/events/StickableSenderEv.h"
#include "pretend/events/TapSenderEv.h"
#include "pretend/events/TextEv.h"
#include "pretend/events/TrackNumberEv.h"
#include "pretend/events/TrackerEv.h"
#include "pretend/events/TweenSenderEv.h"
#include "pretend/events/TweensStopEvent.h"
#include "pretend/events/VisibilityEv.h"
#include "pretend/events/VisualEv.h"

namespace Velmora::Pretend {
namespace {

using Platform::Json;

// Strict reading of authored data, as the scene loader does it.
struct StrictRead {
    // One entry per fault, in the order they were met, each worded as file, JSON path and reason:
    // "slushy.json: /m_type: unknown value ...".
    std::vector<std::string> errors;
    // Filled during the read with one entry per reference field that names a target. Each entry
    // still has to be bound to an object by the test.
    std::vector<Platform::PendingReference> references;
    Platform::ReadContext ctx;

    // The context keeps pointers into this same object, so a StrictRead must stay where it was
    // built: a copy would go on reporting into the vectors of the original. The helpers therefore
    // take it by reference.
    StrictRead() {
        ctx.mode = Platform::ReadContext::Mode::Strict;
        ctx.file = "slushy.json";
        ctx.errors = &errors;
        ctx.references = &references;
    }
};

// A text that does not parse is recorded as a test failure with the parser's message and the text
// itself. The function returns a value, so it cannot use ASSERT; it carries on and hands back
// whatever j holds.
Json Parse(const std::string& text) {
    Json j;
    std::string error;
    EXPECT_TRUE(Platform::JsonText::Parse(text, j, &error)) << error << "\n" << text;
    return j;
}

// Reads into a local record and returns it by value. Pending references gathered on the way point
// at fields of that local, so bind none of them after this call; a test that binds references
// calls ReadFields on its own variable instead.
template <class T>
T Read(const std::string& text, StrictRead& read, const std::string& path = "") {
    // Starting from a default-constructed record is what gives fields absent from the text their
    // default values.
    T record;
    Platform::ReadFields(Parse(text), record, read.ctx, path);
    return record;
}

// Reads text strictly and writes the record back; "errors: ..." when the read reported any.
template <class T>
std::string RoundTrip(const std::string& text) {
    StrictRead read;
    T record = Read<T>(text, read);
    // The prefix can never equal a JSON object, so a faulty read fails the caller's comparison and
    // shows its first fault in the failure output.
    if (!read.errors.empty()) return "errors: " + read.errors.front();
    return Platform::JsonText::Dump(Platform::WriteFields(record));
}

// Base parts, every value away from its default.
const std::string kReceiver =
    R"("m_type":"Global","m_eventId":"pour","m_compareEvType":"Contain","m_senderId":"cup",)"
    R"("m_compareSenderType":"EndsWith")";
// The sender id comes before the event id here, the reverse of the receiver base. Neither base
// string carries braces, so own fields can be appended after it.
const std::string kSender = R"("m_senderId":"cup","m_eventId":"pour")";
// Unlike the two base strings this is a complete object with its braces, ready to stand as an
// array element or as a whole record.
const std::string kSfx =
    R"({"m_sfxName":"pop","m_loopCount":-1,"m_isFadeOnPlay":true,"m_delay":0.5,"m_shouldUnique":true,)"
    R"("m_shouldStop":false})";
// Each of the three flags has the opposite value to the one in kSfx, so the AudioEv case, which
// lists both, sees every flag as true and as false and would notice two elements being mixed up.
const std::string kSfxStop =
    R"({"m_sfxName":"bubbles","m_loopCount":2,"m_isFadeOnPlay":false,"m_delay":0,"m_shouldUnique":false,)"
    R"("m_shouldStop":true})";

// The comma is added only when own fields follow, because a trailing one would not be valid JSON.
// Receiver() gives just the five base fields in braces; with "m_max":12 the text ends in
// "m_compareSenderType":"EndsWith","m_max":12}.
std::string Receiver(const std::string& own = "") {
    return "{" + kReceiver + (own.empty() ? "" : "," + own) + "}";
}
// Builds a sender in the same way. The result serves both as a whole record and as the value of a
// nested field such as m_onStickedEv.
std::string Sender(const std::string& own = "") {
    return "{" + kSender + (own.empty() ? "" : "," + own) + "}";
}

// The record type is hidden behind a plain function pointer, so a single parameterised suite can
// run over many unrelated record types.
struct RecordCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of characters GoogleTest accepts in names: letters, digits and underscores.
    const char* name;
    std::string (*roundTrip)(const std::string&);
    std::string json;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages.
// Without it a failing parameter would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const RecordCase& c) {
    return os << c.name;
}

// Holds no state: each case gets its own StrictRead inside RoundTrip, so one case cannot leave
// errors behind for the next.
class RecordRoundTripTest : public ::testing::TestWithParam<RecordCase> {};

// The input lists every field in declaration order, so the written text must equal it.
TEST_P(RecordRoundTripTest, ReadsStrictlyAndWritesInDeclarationOrder) {
    const RecordCase& c = GetParam();
    // Texts are compared, not parsed values, so key order, spacing and number spelling all count:
    // an offset read from [10,-4] must come back as [10,-4], without decimal points.
    EXPECT_EQ(c.roundTrip(c.json), c.json);
}

// A new record needs a case that lists all its fields, base fields first: one left out of the
// input would be written with its default and break the equality. Reference fields are null
// because RoundTrip has no world to bind them in. The fractions used, such as 0.25, 0.5 and 0.75,
// are exact in binary, so passing through a float does not change their text. For derived senders
// such as RandomNumberSenderEv the two ids come before the range, also when nested in
// RandomNumberEvent.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordRoundTripTest,
    ::testing::Values(
        // Receiver filters.
        RecordCase{"ActivatorEv", &RoundTrip<ActivatorEv>, Receiver(R"("m_flag":true)")},
        RecordCase{"VisibilityEv", &RoundTrip<VisibilityEv>,
                   Receiver(R"("m_flag":true,"m_otherObject":null)")},
        RecordCase{"ArrayableEv", &RoundTrip<ArrayableEv>, Receiver()},
        RecordCase{"ArrayableAnimEv", &RoundTrip<ArrayableAnimEv>, Receiver(R"("m_duration":0.25)")},
        RecordCase{"SelectableEv", &RoundTrip<SelectableEv>, Receiver(R"("m_delta":-2)")},
        RecordCase{"PoolableEv", &RoundTrip<PoolableEv>, Receiver()},
        RecordCase{"CounterDeltaEv", &RoundTrip<CounterDeltaEv>,
                   Receiver(R"("m_resetFirst":true,"m_delta":3)")},
        RecordCase{"CounterMaxEv", &RoundTrip<CounterMaxEv>, Receiver(R"("m_max":12)")},
        RecordCase{"TextEv", &RoundTrip<TextEv>, Receiver(R"("m_text":"Yum!")")},
        RecordCase{
            "DestroyerEv", &RoundTrip<DestroyerEv>,
            Receiver(R"("m_anchorFromCenter":[0.5,-1.5],"m_destroyTweenId":"shrink","m_onDestroyedEv":)" +
                     Sender())},
        RecordCase{
            "StickableEv", &RoundTrip<StickableEv>,
            Receiver(R"("m_centerToParent":true,"m_offset":[10,-4],"m_duration":0.75,"m_onStickedEv":)" +
                     Sender())},
        RecordCase{"AttachEv", &RoundTrip<AttachEv>,
                   Receiver(R"("m_parent":null,"m_parentArea":null,"m_onAttachedEv":)" + Sender())},
        RecordCase{"AudioEv", &RoundTrip<AudioEv>, Receiver(R"("m_sfxs":[)" + kSfx + "," + kSfxStop + "]")},
        RecordCase{"VisualEv", &RoundTrip<VisualEv>,
                   Receiver(R"("m_data":[{"m_tweenId":"wobble","m_shouldStop":false},)"
                            R"({"m_tweenId":"spin","m_shouldStop":true}],"m_onDoneTweenEv":)" +
                            Sender())},
        RecordCase{"AudioVisualEv", &RoundTrip<AudioVisualEv>,
                   Receiver(R"("m_tween":{"m_tweenId":"wobble","m_shouldStop":true},"m_sfxs":[)" + kSfx +
                            R"(],"m_onDoneTweenEv":)" + Sender())},
        RecordCase{"NavigatorSceneEv", &RoundTrip<NavigatorSceneEv>,
                   Receiver(R"("m_sceneId":"menu","m_sfxs":[)" + kSfx + "]")},
        RecordCase{"ScreenCaptureEv", &RoundTrip<ScreenCaptureEv>, Receiver()},
        RecordCase{"SequentialEv", &RoundTrip<SequentialEv>, Receiver()},
        RecordCase{"CloneableEv", &RoundTrip<CloneableEv>,
                   Receiver(R"("m_nativeSizeRatio":0.5,"m_maxSize":300)")},
        RecordCase{"RendererEv", &RoundTrip<RendererEv>, Receiver()},
        RecordCase{
            "RecordEv", &RoundTrip<RecordEv>,
            Receiver(R"("m_recordIds":["made_slushy","made_any"],"m_isTemporary":true,"m_onRecordedEv":)" +
                     Sender())},
        RecordCase{"LimitSpriteSelectionEv", &RoundTrip<LimitSpriteSelectionEv>,
                   Receiver(R"("m_limitStart":2,"m_limitEnd":4)")},
        RecordCase{"RandomNumberEvent", &RoundTrip<RandomNumberEvent>,
                   Receiver(R"("m_onRandomNumberEv":)" + Sender(R"("m_minNumber":1,"m_maxNumber":3)"))},
        RecordCase{"TweensStopEvent", &RoundTrip<TweensStopEvent>,
                   Receiver(R"("m_onStoppedEv":)" + Sender())},
        RecordCase{"BannerToggleEv", &RoundTrip<BannerToggleEv>, Receiver(R"("m_flag":true)")},
        RecordCase{"MaskEnableEvent", &RoundTrip<MaskEnableEvent>,
                   Receiver(R"("m_mask":null,"m_flag":true)")},
        // Sender records.
        RecordCase{"BaseSenderEv", &RoundTrip<BaseSenderEv>, Sender()},
        RecordCase{
            "CollisionSenderEv", &RoundTrip<CollisionSenderEv>,
            Sender(R"("m_data":{"m_collider":null,"m_colliderData":{"m_id":"lid","m_area":null},)"
                   R"("m_otherCollider":null,"m_otherColliderData":{"m_id":"cup_area","m_area":null}})")},
        RecordCase{"TapSenderEv", &RoundTrip<TapSenderEv>, Sender(R"("m_sfxs":[)" + kSfx + "]")},
        RecordCase{"PoolableSenderEv", &RoundTrip<PoolableSenderEv>, Sender()},
        RecordCase{"PuzzleableEv", &RoundTrip<PuzzleableEv>, Sender()},
        RecordCase{"TweenSenderEv", &RoundTrip<TweenSenderEv>, Sender()},
        RecordCase{"StickableSenderEv", &RoundTrip<StickableSenderEv>, Sender()},
        RecordCase{"RandomNumberSenderEv", &RoundTrip<RandomNumberSenderEv>,
                   Sender(R"("m_minNumber":-5,"m_maxNumber":5)")},
        RecordCase{"OnStoppedSenderEv", &RoundTrip<OnStoppedSenderEv>, Sender()},
        // Filter holders and nested data.
        RecordCase{
            "SelectArrayEv", &RoundTrip<SelectArrayEv>,
            R"({"m_selectEvs":[)" + Receiver(R"("m_delta":1)") + R"(],"m_ids":["red","blue"],"m_idx":1})"},
        RecordCase{"TrackerEv", &RoundTrip<TrackerEv>,
                   R"({"m_recordId":"made_slushy","m_isTemporary":true,"m_onNotFoundEv":)" + Sender() + "}"},
        RecordCase{"TrackNumberEv", &RoundTrip<TrackNumberEv>,
                   R"({"m_recordId":"made_slushy","m_isTemporary":false,"m_onNotFoundEv":)" + Sender() +
                       R"(,"m_threshold":3,"m_isRepeatable":true,"m_onDoneEv":{"m_senderId":"tracker",)"
                       R"("m_eventId":"done"}})"},
        RecordCase{"SfxData", &RoundTrip<Audio::SfxData>, kSfx},
        RecordCase{"TweenableData", &RoundTrip<TweenableData>,
                   R"({"m_tweenId":"wobble","m_shouldStop":true})"},
        RecordCase{"ColliderData", &RoundTrip<ColliderData>, R"({"m_id":"lid","m_area":null})"}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// Fixes the default values as well as the order, so changing a default fails here too.
// Enumerations are written by name, and floats with whole values as plain 0.
TEST(EventRecords, DefaultStickableEvWritesBaseFieldsFirst) {
    EXPECT_EQ(Platform::JsonText::Dump(Platform::WriteFields(StickableEv{})),
              R"({"m_type":"Internal","m_eventId":"","m_compareEvType":"Match","m_senderId":"",)"
              R"("m_compareSenderType":"Match","m_centerToParent":false,"m_offset":[0,0],"m_duration":0,)"
              R"("m_onStickedEv":{"m_senderId":"","m_eventId":""}})");
}

TEST(EventRecords, AudioVisualEvKeysInDeclarationOrderAtEveryLevel) {
    AudioVisualEv ev;
    // At least one element is needed, since the second half of the test looks inside the first
    // entry of m_sfxs.
    ev.m_sfxs.emplace_back("pop");
    const Json j = Platform::WriteFields(ev);
    std::vector<std::string> keys;
    // Collects the keys in iteration order, so the check relies on the Json type keeping the order
    // in which fields were written instead of sorting them.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"m_type", "m_eventId", "m_compareEvType", "m_senderId",
                                        "m_compareSenderType", "m_tween", "m_sfxs", "m_onDoneTweenEv"}));
    std::vector<std::string> sfxKeys;
    // Begin and end must both come from the same array element for the loop to end properly.
    for (auto it = j["m_sfxs"][0].begin(); it != j["m_sfxs"][0].end(); ++it) sfxKeys.push_back(it.key());
    EXPECT_EQ(sfxKeys, (std::vector<std::string>{"m_sfxName", "m_loopCount", "m_isFadeOnPlay", "m_delay",
                                                 "m_shouldUnique", "m_shouldStop"}));
}

TEST(EventRecords, DerivedRecordLoadsBaseAndOwnFields) {
    StrictRead read;
    const StickableEv ev = Read<StickableEv>(
        R"({"m_type":"Sibling","m_eventId":"ev_drop","m_compareEvType":"StartsWith","m_senderId":"lid",)"
        R"("m_compareSenderType":"NotEqual","m_centerToParent":true,"m_offset":[3.5,-2],"m_duration":0.4,)"
        R"("m_onStickedEv":{"m_senderId":"topping","m_eventId":"ev_stuck"}})",
        read);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(read.errors.empty()) << read.errors.front();
    EXPECT_EQ(ev.m_type, EventScope::Sibling);
    EXPECT_EQ(ev.m_eventId, "ev_drop");
    EXPECT_EQ(ev.m_compareEvType, ComparisonType::StartsWith);
    EXPECT_EQ(ev.m_senderId, "lid");
    EXPECT_EQ(ev.m_compareSenderType, ComparisonType::NotEqual);
    EXPECT_TRUE(ev.m_centerToParent);
    EXPECT_FLOAT_EQ(ev.m_offset.x, 3.5f);
    EXPECT_FLOAT_EQ(ev.m_offset.y, -2.0f);
    // 0.4 has no exact binary form, which is why this is a tolerant float comparison; 3.5 and -2
    // would survive an exact one.
    EXPECT_FLOAT_EQ(ev.m_duration, 0.4f);
    EXPECT_EQ(ev.m_onStickedEv.m_senderId, "topping");
    EXPECT_EQ(ev.m_onStickedEv.m_eventId, "ev_stuck");
    // The loaded filter works as a filter.
    EXPECT_TRUE(ev.Matches(BaseSenderEv("cup", "ev_drop_lid"), EventScope::Sibling, false));
    // Both events pass the event rule, as "ev_drop_lid" starts with "ev_drop". The sender rule is
    // NotEqual against "lid": "cup" differs and is let through, while "LID" is turned away, so the
    // comparison ignores letter case.
    EXPECT_FALSE(ev.Matches(BaseSenderEv("LID", "ev_drop_lid"), EventScope::Sibling, false));
}

// Strict mode complains about fields it does not know, not about fields that are absent. The same
// holds one level down: the array element gives only its name.
TEST(EventRecords, MissingFieldsKeepTheirDefaults) {
    StrictRead read;
    const AudioVisualEv ev =
        Read<AudioVisualEv>(R"({"m_eventId":"tap","m_sfxs":[{"m_sfxName":"pop"}]})", read);
    EXPECT_TRUE(read.errors.empty());
    EXPECT_EQ(ev.m_type, EventScope::Internal);
    EXPECT_EQ(ev.m_compareEvType, ComparisonType::Match);
    EXPECT_EQ(ev.m_tween.m_tweenId, "");
    EXPECT_FALSE(ev.m_tween.m_shouldStop);
    // ASSERT rather than EXPECT, because the lines below index the first element and must not run
    // on an empty vector.
    ASSERT_EQ(ev.m_sfxs.size(), 1u);
    EXPECT_EQ(ev.m_sfxs[0].m_sfxName, "pop");
    EXPECT_EQ(ev.m_sfxs[0].m_loopCount, 0);
    EXPECT_FLOAT_EQ(ev.m_sfxs[0].m_delay, 0.0f);
    EXPECT_FALSE(ev.m_sfxs[0].m_shouldStop);
}

TEST(EventRecords, EnumerationsByNameOrNumber) {
    StrictRead read;
    // Numbers are taken as enumerator values: 2 is read as Sibling and 4 as NotEqual. Both
    // spellings may be mixed in one record.
    const ActivatorEv byNumber =
        Read<ActivatorEv>(R"({"m_type":2,"m_compareEvType":4,"m_compareSenderType":"EndsWith"})", read);
    EXPECT_TRUE(read.errors.empty());
    EXPECT_EQ(byNumber.m_type, EventScope::Sibling);
    EXPECT_EQ(byNumber.m_compareEvType, ComparisonType::NotEqual);
    EXPECT_EQ(byNumber.m_compareSenderType, ComparisonType::EndsWith);

    StrictRead bad;
    const ActivatorEv unknown = Read<ActivatorEv>(R"({"m_type":"Everywhere","m_compareEvType":7})", bad);
    // The first fault does not end the read, so both are listed, in field order. The paths begin
    // at the record itself because Read was given an empty base path.
    EXPECT_EQ(bad.errors, (std::vector<std::string>{"slushy.json: /m_type: unknown value \"Everywhere\"",
                                                    "slushy.json: /m_compareEvType: unknown value 7"}));
    // An unknown name has no number to store, so the field keeps its default. The unknown number
    // on the next field is treated differently and is kept.
    EXPECT_EQ(unknown.m_type, EventScope::Internal);
    // An unknown rule stays unknown, so the filter matches nothing rather than every equal id.
    EXPECT_EQ(static_cast<int>(unknown.m_compareEvType), 7);
    // The filter's own ids are empty too and the scopes agree, so the unknown event rule is what
    // is left to make this false.
    EXPECT_FALSE(unknown.Matches(BaseSenderEv("", ""), EventScope::Internal, false));
}

struct FaultCase {
    const char* name;
    // Takes the base path as well as the text, since these cases check how the path of a nested
    // record is put together.
    std::string (*read)(const std::string& json, const std::string& path);
    std::string json;
    // The complete list of faults in reporting order, without line ends; the test adds those.
    std::vector<std::string> expected;
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c) {
    return os << c.name;
}

// Only the faults matter here and the record is dropped. They are joined one per line, so a
// mismatch shows the whole list, and a clean read gives an empty string.
template <class T>
std::string ErrorsOf(const std::string& json, const std::string& path) {
    StrictRead read;
    Read<T>(json, read, path);
    std::string all;
    for (const std::string& e : read.errors) all += e + "\n";
    return all;
}

class RecordFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(RecordFaultTest, NamesFileAndJsonPath) {
    const FaultCase& c = GetParam();
    std::string expected;
    // Joined exactly as ErrorsOf does it, so a missing, additional or reordered fault fails the
    // comparison.
    for (const std::string& e : c.expected) expected += e + "\n";
    // The base path stands for a record deep inside a scene. Every reported path must be this
    // prefix followed by the route within the record, for example the prefix plus
    // /m_onStickedEv/m_evntId.
    EXPECT_EQ(c.read(c.json, "/objects/0/behaviours/2/m_evs/1"), expected);
}

// The misspelt keys, such as m_evntId and m_detla, are deliberate and must stay wrong. Array
// positions in paths count from zero, so a fault in the second sound is reported under m_sfxs/1.
// Each case holds one fault and expects one line, which also shows that the valid fields beside it
// raise nothing. Unsuitable values are reported rather than adapted: 1.5 is refused for a whole
// number, and a three-element array for a two-number vector.
INSTANTIATE_TEST_SUITE_P(
    Faults, RecordFaultTest,
    ::testing::Values(
        FaultCase{"UnknownFieldInNestedSender",
                  &ErrorsOf<StickableEv>,
                  R"({"m_duration":0.5,"m_onStickedEv":{"m_senderId":"a","m_evntId":"b"}})",
                  {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_onStickedEv/m_evntId: unknown field"}},
        FaultCase{"UnknownFieldInArrayElement",
                  &ErrorsOf<AudioVisualEv>,
                  R"({"m_sfxs":[{"m_sfxName":"pop"},{"m_sfxName":"fizz","m_loop":2}]})",
                  {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_sfxs/1/m_loop: unknown field"}},
        FaultCase{"UnknownFieldTwoLevelsDown",
                  &ErrorsOf<RandomNumberEvent>,
                  R"({"m_onRandomNumberEv":{"m_minNumber":1,"m_max":3}})",
                  {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_onRandomNumberEv/m_max: unknown field"}},
        FaultCase{
            "UnknownFieldInCollisionArea",
            &ErrorsOf<CollisionSenderEv>,
            R"({"m_data":{"m_colliderData":{"m_id":"lid","m_size":1}}})",
            {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_data/m_colliderData/m_size: unknown field"}},
        FaultCase{"UnknownFieldInSelectStep",
                  &ErrorsOf<SelectArrayEv>,
                  R"({"m_selectEvs":[{"m_detla":1}]})",
                  {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_selectEvs/0/m_detla: unknown field"}},
        FaultCase{"UnknownFieldOnTheRecordItself",
                  &ErrorsOf<TextEv>,
                  R"({"m_text":"hi","m_txt":"ho"})",
                  {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_txt: unknown field"}},
        FaultCase{
            "WrongTypeInNestedRecord",
            &ErrorsOf<AudioVisualEv>,
            R"({"m_tween":{"m_shouldStop":"yes"}})",
            {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_tween/m_shouldStop: expected a boolean, got "
             "a string"}},
        FaultCase{"NestedRecordNotAnObject",
                  &ErrorsOf<DestroyerEv>,
                  R"({"m_onDestroyedEv":"ev_gone"})",
                  {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_onDestroyedEv: expected an object, got a "
                   "string"}},
        FaultCase{
            "ArrayNotAnArray",
            &ErrorsOf<RecordEv>,
            R"({"m_recordIds":"made_slushy"})",
            {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_recordIds: expected an array, got a string"}},
        FaultCase{"FractionForWholeNumber",
                  &ErrorsOf<CounterDeltaEv>,
                  R"({"m_delta":1.5})",
                  {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_delta: expected a whole number, got a "
                   "fraction"}},
        FaultCase{"VectorOfWrongSize",
                  &ErrorsOf<DestroyerEv>,
                  R"({"m_anchorFromCenter":[1,2,3]})",
                  {"slushy.json: /objects/0/behaviours/2/m_evs/1/m_anchorFromCenter: expected an array of 2 "
                   "numbers, got an array of 3"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(EventRecords, FaultInNestedRecordKeepsTheRestLoaded) {
    StrictRead read;
    const StickableEv ev =
        Read<StickableEv>(R"({"m_duration":0.5,"m_onStickedEv":{"m_senderId":"a","m_evntId":"b"}})", read);
    // One misspelt key gives one fault, and the read goes on: the outer duration and the sender id
    // beside the bad key are both loaded.
    EXPECT_EQ(read.errors.size(), 1u);
    EXPECT_FLOAT_EQ(ev.m_duration, 0.5f);
    EXPECT_EQ(ev.m_onStickedEv.m_senderId, "a");
    // The value "b" sat under the misspelt key, so the real field keeps its empty default.
    EXPECT_EQ(ev.m_onStickedEv.m_eventId, "");
}

// References resolve to the types the fields name: a PtdObject, a layout rectangle's object,
// a clipping mask.
TEST(EventRecords, ReferenceFieldsBindToTheirTargets) {
    // Declared before the records that will refer to its objects, so it is destroyed after them.
    Platform::World world;
    Platform::SceneObject* canvas = world.CreateObject("Canvas");
    Platform::SceneObject* cup = world.CreateObject("Cup", canvas);
    // Only the cup gets a PtdObject and only the mould gets a mask. The area needs no behaviour,
    // because its rectangle is reached through the scene object itself.
    PtdObject* cupObject = cup->AddBehaviour<PtdObject>();
    Platform::SceneObject* area = world.CreateObject("Area", cup);
    Platform::SceneObject* mould = world.CreateObject("Mould", canvas);
    auto* mask = mould->AddBehaviour<Platform::RectMask>();

    // Read in place: pending references point at these very fields.
    StrictRead read;
    // These three must stay alive and in place until the binding loop has run, since binding
    // writes into their fields.
    AttachEv attach;
    MaskEnableEvent maskEv;
    MaskEnableEvent wrongTarget;
    Platform::ReadFields(
        Parse(
            R"({"m_eventId":"ev_attach","m_parent":{"ref":"Canvas/Cup"},"m_parentArea":{"ref":"Canvas/Cup/Area"}})"),
        attach, read.ctx, "");
    Platform::ReadFields(Parse(R"({"m_mask":{"ref":"Canvas/Mould"},"m_flag":true})"), maskEv, read.ctx, "");
    // The path is valid and its object exists, so reading reports no fault. The mismatch shows
    // only when the reference is bound.
    Platform::ReadFields(Parse(R"({"m_mask":{"ref":"Canvas/Cup"}})"), wrongTarget, read.ctx, "");
    EXPECT_TRUE(read.errors.empty());
    // Two from the attach record and one from each mask record. The absent fields of these records
    // add no entry.
    ASSERT_EQ(read.references.size(), 4u);
    std::vector<bool> bound;
    for (Platform::PendingReference& ref : read.references) {
        Platform::SceneObject* target = world.FindByPath(ref.path);
        // Stops the test before a null target is dereferenced on the next line, and names the path
        // that was not found.
        ASSERT_NE(target, nullptr) << ref.path;
        // The result tells whether the target carries what the field needs. It is collected
        // instead of checked at once, because one of the four is expected to be false.
        bound.push_back(ref.bind(*target, ref.index));
    }
    // The cup carries no mask: that reference cannot bind.
    EXPECT_EQ(bound, (std::vector<bool>{true, true, true, false}));
    // Entries keep the order of the reads, so the last one belongs to wrongTarget. The path is the
    // field's place in the JSON, not the scene path it refers to.
    EXPECT_EQ(read.references[3].jsonPath, "/m_mask");
    EXPECT_EQ(attach.m_parent.Get(), cupObject);
    // Compares addresses: the reference must lead to the area's own rectangle, not to an equal
    // copy.
    EXPECT_EQ(attach.m_parentArea.Get(), &area->Rect());
    EXPECT_EQ(maskEv.m_mask.Get(), mask);
    // A failed bind leaves the reference empty rather than pointing at an object of the wrong
    // kind.
    EXPECT_FALSE(wrongTarget.m_mask);

    // Bound references are written as the same ref objects they were read from, so loading and
    // saving keeps scene paths intact. m_onAttachedEv was absent from the input and appears with
    // its defaults.
    EXPECT_EQ(
        Platform::JsonText::Dump(Platform::WriteFields(attach)),
        R"({"m_type":"Internal","m_eventId":"ev_attach","m_compareEvType":"Match","m_senderId":"",)"
        R"("m_compareSenderType":"Match","m_parent":{"ref":"Canvas/Cup"},)"
        R"("m_parentArea":{"ref":"Canvas/Cup/Area"},"m_onAttachedEv":{"m_senderId":"","m_eventId":""}})");
}

// Covers the one-argument constructor, which the key order test also uses through emplace_back.
TEST(EventRecords, SfxDataFromNameLeavesTheRestOff) {
    const Audio::SfxData sfx("pop");
    EXPECT_EQ(sfx.m_sfxName, "pop");
    EXPECT_EQ(sfx.m_loopCount, 0);
    EXPECT_FALSE(sfx.m_isFadeOnPlay);
    EXPECT_FLOAT_EQ(sfx.m_delay, 0.0f);
    EXPECT_FALSE(sfx.m_shouldUnique);
    EXPECT_FALSE(sfx.m_shouldStop);
}

// ---- collision data ----

// The smallest collider: enough to stand on either side of a contact.
class TestCollider : public PtdComponentBase, public ICollider {
public:
    bool IsActive() const override { return m_active; }
    void SetIsActive(bool active) override { m_active = active; }
    bool OnReceiveEvent(const BaseSenderEv&, EventScope) override { return false; }
    void BroadcastEvent(const BaseSenderEv&) override {}
    // Returns a reference to the member, so the result is usable only while this collider exists.
    const std::vector<ColliderData>& Colliders() const override { return m_colliders; }
    bool ShouldCollide(const OnCollideData&) override { return false; }

    std::vector<ColliderData> m_colliders;

private:
    bool m_active = true;
};

class CollideDataTest : public ::testing::Test {
protected:
    CollideDataTest() {
        // The order of the names fixes the indexes used by the tests: 0 is the cup, 1 the bowl, 2
        // the lid and 3 the straw. All four start without a parent.
        for (const char* name : {"Cup", "Bowl", "Lid", "Straw"}) {
            Platform::SceneObject* o = m_world.CreateObject(name);
            PtdObject* obj = o->AddBehaviour<PtdObject>();
            obj->Setup();
            m_objects.push_back(obj);
            m_colliders.push_back(o->AddBehaviour<TestCollider>());
            // Ties the collider to the PtdObject beside it, the object whose parent the sticking
            // tests change.
            m_colliders.back()->SetOwner(obj);
        }
    }
    // Fills only the two collider references; the area data on both sides stays at its defaults
    // until a test sets it. Both indexes must be within 0 to 3.
    OnCollideData Contact(int released, int other) const {
        OnCollideData data;
        data.m_collider.Reset(m_colliders[released]);
        data.m_otherCollider.Reset(m_colliders[other]);
        return data;
    }

    Platform::World m_world;
    // Plain pointers to behaviours created through m_world; the vectors do not own them.
    std::vector<PtdObject*> m_objects;  // Cup, Bowl, Lid, Straw
    std::vector<TestCollider*> m_colliders;
};

TEST_F(CollideDataTest, StickingOnlyWhenBothHangOnTheSameParent) {
    PtdObject* cup = m_objects[0];
    PtdObject* bowl = m_objects[1];
    PtdObject* lid = m_objects[2];
    PtdObject* straw = m_objects[3];
    // Neither has a parent: not sticking, although "no parent" is the same on both sides.
    EXPECT_FALSE(Contact(2, 3).IsSticking());
    lid->SetParent(cup);
    // One side now hangs on the cup and the other on nothing, which is not enough in either
    // direction.
    EXPECT_FALSE(Contact(2, 3).IsSticking());
    EXPECT_FALSE(Contact(3, 2).IsSticking());
    straw->SetParent(bowl);
    // Both have a parent, but the lid's is the cup and the straw's is the bowl, so having some
    // parent on each side does not suffice.
    EXPECT_FALSE(Contact(2, 3).IsSticking());
    // Moves the straw straight from the bowl to the cup, with no detaching in between. From here
    // both share one parent, and the order of the two sides makes no difference.
    straw->SetParent(cup);
    EXPECT_TRUE(Contact(2, 3).IsSticking());
    EXPECT_TRUE(Contact(3, 2).IsSticking());
    // An object and its own parent are not both on one parent.
    EXPECT_FALSE(Contact(2, 0).IsSticking());
}

TEST_F(CollideDataTest, GoneColliderCountsAsNoParent) {
    m_objects[2]->SetParent(m_objects[0]);
    m_objects[3]->SetParent(m_objects[0]);
    OnCollideData contact = Contact(2, 3);
    // Establishes that the contact was sticking beforehand; otherwise the false result at the end
    // would prove nothing about the destroyed collider.
    ASSERT_TRUE(contact.IsSticking());
    m_colliders[3]->Destroy();
    // The checks come after one world step of zero length, so the removal is seen without any time
    // passing.
    m_world.Step(0.0f);
    EXPECT_FALSE(contact.m_otherCollider);
    // The straw's PtdObject was not destroyed and still has the cup as parent. Losing the collider
    // alone is enough to end the sticking, and asking about it must cope with the empty reference.
    EXPECT_FALSE(contact.IsSticking());
}

TEST_F(CollideDataTest, CollisionEventCarriesItsContactAndPlainOneDoesNot) {
    BaseSenderEv setting("lid", "ev_hit_cup");
    OnCollideData contact = Contact(2, 0);
    contact.m_colliderData.m_id = "lid_area";
    contact.m_otherColliderData.m_id = "cup_area";
    // Combines the ids of the configured event with the contact of this collision, leaving the
    // configured event itself without contact data.
    const CollisionSenderEv collision(setting, contact);
    // Looks at the event through its base type, by reference. A copy into a BaseSenderEv would cut
    // off the contact data and the cast below would fail.
    const BaseSenderEv& delivered = collision;
    EXPECT_EQ(delivered.m_senderId, "lid");
    EXPECT_EQ(delivered.m_eventId, "ev_hit_cup");

    BaseReceiverEv filter;
    filter.m_type = EventScope::Global;
    filter.m_eventId = "ev_hit_cup";
    filter.m_senderId = "lid";
    // Same ids, same filters; only the collision record has data to read.
    EXPECT_TRUE(filter.Matches(delivered, EventScope::Global, false));
    // The plain event passes the very same filter, so a match does not prove that contact data is
    // present. A receiver has to check the type before reading it.
    EXPECT_TRUE(filter.Matches(setting, EventScope::Global, false));
    // Casting a pointer gives null on a mismatch, where casting a reference would throw. It needs
    // BaseSenderEv to keep at least one virtual function.
    const auto* typed = dynamic_cast<const CollisionSenderEv*>(&delivered);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->m_data.m_collider.Get(), m_colliders[2]);
    EXPECT_EQ(typed->m_data.m_otherCollider.Get(), m_colliders[0]);
    EXPECT_EQ(typed->m_data.m_otherColliderData.m_id, "cup_area");
    // The base reference gives this cast the same starting type as the one above, so the differing
    // result comes from the object alone.
    const BaseSenderEv& plain = setting;
    EXPECT_EQ(dynamic_cast<const CollisionSenderEv*>(&plain), nullptr);
}

}  // namespace
}  // namespace Velmora::Pretend
