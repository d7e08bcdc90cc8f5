// Records kept across scenes, their trackers and the save-on-event component, in the
// "counting" fixture scene with the scene-state store in the test's data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordSceneFixture.h"
#include "pretend/components/PtdRecordNumber.h"
#include "pretend/components/PtdSaveRecord.h"
#include "pretend/components/PtdTrackString.h"
#include "pretend/persistence/SaveObjectData.h"
#include "support/FileText.h"

namespace Velmora::Pretend {
namespace {

using Platform::LogCapture;

// A test opens the scene, sends events by id and then compares two things: the values in the
// stores and the events heard back, counted as "sender/event". The counts start over with each
// Open, so an expectation after a second Open covers that run of the scene alone, including what
// the trackers send at its start.
class RecordsTest : public Testing::RecordSceneTest {
protected:
    int Saved(const SaveObjectData& records, const std::string& key) const {
        // No test expects -100, so a lookup that leaves the value untouched cannot pass for a
        // count; TryGetInt's own result is ignored.
        int value = -100;
        records.TryGetInt(key, value);
        return value;
    }
    // Leaves the app with the records written, then starts it again on the scene.
    void Restart() {
        // The save has to come first: records reach the file on this event, and what is held in
        // memory alone is lost when Open starts the app again.
        Send("ev_save");
        Open("counting", true);
    }
};

// Worked through: the first ev_add finds no "adds", so one entry writes 1 and the next raises it
// to 2; the second ev_add gives 3 and then 4. "adds_too" is counted once per event and stands at 1
// after the first.
TEST_F(RecordsTest, NumberRecordCountsUpFromOneInEveryMatchingEntry) {
    Open("counting");
    Send("ev_add");
    // Both entries match: "adds" from the first, "ADDS" is the same record ignoring case.
    EXPECT_EQ(Saved(Store().GetRecord(), "adds"), 2);
    EXPECT_EQ(Saved(Store().GetRecord(), "adds_too"), 1);
    EXPECT_EQ(Heard().Count("recorder/ev_recorded"), 1);
    EXPECT_EQ(Heard().Count("recorder/ev_recorded_again"), 1);
    Send("ev_add");
    EXPECT_EQ(Saved(Store().GetRecord(), "adds"), 4);
    std::vector<std::string> keys;
    for (const KVData& pair : Store().GetRecord().kv) keys.push_back(pair.k);
    // The keys stand in the order of their first recording, and the spelling that came first
    // stays: "ADDS" adds no pair. "bad_but_kept" comes from BadRecorder, which answers ev_add too.
    EXPECT_EQ(keys, (std::vector<std::string>{"adds", "adds_too", "bad_but_kept"})) << "one pair per record";
    EXPECT_EQ(Store().GetTemp().Count(), 0);
}

// Text counts like a missing record: the outcome is the same 2 that a first ev_add gives on an
// empty store.
TEST_F(RecordsTest, NumberRecordWithTextStartsAgainAtOne) {
    Open("counting");
    Store().GetRecord().AddPair(KVData("adds", "lots"));
    Send("ev_add");
    EXPECT_EQ(Saved(Store().GetRecord(), "adds"), 2) << "not a number: 1, then the second entry's +1";
}

TEST_F(RecordsTest, EntryWithoutIdsRecordsNothingAndSaysNothing) {
    Open("counting");
    Send("ev_nothing");
    EXPECT_EQ(Heard().Count("recorder/ev_nothing_recorded"), 0);
    EXPECT_EQ(Store().GetRecord().Count(), 0);
}

TEST_F(RecordsTest, EmptyRecordIdIsReportedAndSkipped) {
    // Capturing starts before Open because both settings are reported while the scene starts; the
    // line count taken afterwards then shows that later events repeat neither message.
    LogCapture log;
    Open("counting");
    EXPECT_EQ(log.CountContaining("PtdRecordNumber on Canvas/Main/BadRecorder: m_recordEvs 0: record id 0 "
                                  "(m_recordIds) is empty"),
              1);
    EXPECT_EQ(log.CountContaining("PtdTrackString on Canvas/Main/BadTracker: m_trackEvs 0: the record id "
                                  "(m_recordId) is empty"),
              1);
    const int lines = static_cast<int>(log.Lines().size());
    Send("ev_add");
    Send("ev_check");
    KVData pair;
    EXPECT_FALSE(Store().GetRecord().TryGetPair("", pair)) << "no record under an empty key";
    EXPECT_EQ(Heard().Count("badrec/ev_badrec"), 0) << "an entry whose only id is empty recorded nothing";
    EXPECT_EQ(Heard().Count("badrec/ev_badrec_kept"), 1);
    EXPECT_EQ(Saved(Store().GetRecord(), "bad_but_kept"), 1);
    EXPECT_EQ(Heard().Count("badtracker/ev_bad_not_found"), 0);
    EXPECT_EQ(static_cast<int>(log.Lines().size()), lines) << "said once, at the start";
}

TEST_F(RecordsTest, StringRecordKeepsTheLastEventIdAndTheTrackerSendsIt) {
    Open("counting");
    // Tracked at the start: nothing recorded yet.
    EXPECT_EQ(Heard().Count("strtracker/ev_no_flavour"), 1);
    EXPECT_EQ(Heard().Count("strtracker/ev_no_temp"), 1);
    Send("ev_flavour_lime");
    Send("ev_flavour_cherry");
    EXPECT_EQ(Heard().Count("namer/ev_named"), 2);
    std::string value;
    ASSERT_TRUE(Store().GetRecord().TryGetString("flavour", value));
    EXPECT_EQ(value, "ev_flavour_cherry");
    // Cleared so that the counts below come from ev_show alone: the start has already sent
    // ev_no_temp once.
    Heard().heard.clear();
    Send("ev_show");
    EXPECT_EQ(Heard().Count("/ev_flavour_cherry"), 1) << "the record as event id, with an empty sender id";
    EXPECT_EQ(Heard().Count("strtracker/ev_no_temp"), 1);
}

TEST_F(RecordsTest, StringTrackerTracksTwiceForAnEventBothListsMatch) {
    Open("counting");
    // Opening has tracked once already, so the log is emptied first. ev_check is in both lists and
    // adds 2, ev_show is in one and brings the total to 3; the inactive tracker returns false and
    // leaves it there.
    Heard().heard.clear();
    PtdTrackString& tracker = *Comp<PtdTrackString>("StringTracker");
    EXPECT_TRUE(tracker.OnReceiveEvent(BaseSenderEv("test", "ev_check"), EventScope::Global));
    EXPECT_EQ(Heard().Count("strtracker/ev_no_flavour"), 2);
    EXPECT_TRUE(tracker.OnReceiveEvent(BaseSenderEv("test", "ev_show"), EventScope::Global));
    EXPECT_EQ(Heard().Count("strtracker/ev_no_flavour"), 3);
    tracker.SetIsActive(false);
    EXPECT_FALSE(tracker.OnReceiveEvent(BaseSenderEv("test", "ev_check"), EventScope::Global));
    EXPECT_EQ(Heard().Count("strtracker/ev_no_flavour"), 3);
}

TEST_F(RecordsTest, ThresholdsRepeatableAndOnce) {
    Open("counting");
    EXPECT_EQ(Heard().Count("tracker/ev_any_add"), 0) << "no record yet at the start";
    struct Step {
        const char* send;
        int twoAdds, anyAdd;  // totals heard after the check
    };
    // "adds" grows by two per ev_add.
    const std::vector<Step> steps = {{"ev_none", 0, 0}, {"ev_add", 1, 1}, {"ev_add", 1, 2}, {"ev_add", 1, 3}};
    // Totals run on, as nothing is cleared between steps. With "adds" at 2, 4 and 6 the once-only
    // threshold fires at 2 and stays at one event, while the repeatable one fires at each check.
    for (const Step& s : steps) {
        Send(s.send);
        Send("ev_check");
        EXPECT_EQ(Heard().Count("tracker/ev_two_adds"), s.twoAdds) << "after " << s.send;
        EXPECT_EQ(Heard().Count("tracker/ev_any_add"), s.anyAdd) << "after " << s.send;
    }
    // By now "adds" is 6; the processed record still holds 2 because it is written when the
    // threshold fires, not at later checks.
    int processed = 0;
    EXPECT_TRUE(Store().GetProcessedRecord().TryGetInt("adds", processed));
    EXPECT_EQ(processed, 2) << "the value it fired at";
    EXPECT_EQ(Heard().Count("tracker/ev_flavour_number"), 0) << "a string record is no number";
}

TEST_F(RecordsTest, OnceIsOnceForTheLifetimeOfTheSavedData) {
    Open("counting");
    Send("ev_add");
    Send("ev_check");
    ASSERT_EQ(Heard().Count("tracker/ev_two_adds"), 1);
    Open("counting");  // the scene again, same run
    EXPECT_EQ(Heard().Count("tracker/ev_any_add"), 1) << "tracked at the start";
    EXPECT_EQ(Heard().Count("tracker/ev_two_adds"), 0);
    // The plain Open kept the processed record in memory; this one has to bring it back from the
    // file, or ev_two_adds would fire again at the start.
    Restart();
    EXPECT_EQ(Heard().Count("tracker/ev_any_add"), 1) << "the record outlived the restart";
    EXPECT_EQ(Heard().Count("tracker/ev_two_adds"), 0) << "and so did the processed record";
    EXPECT_EQ(Saved(Store().GetRecord(), "adds"), 2);
}

TEST_F(RecordsTest, TemporaryRecordsLastUntilTheAppEnds) {
    Open("counting");
    Send("ev_temp");
    Send("ev_temp");
    EXPECT_EQ(Heard().Count("recorder/ev_temp_recorded"), 2);
    EXPECT_EQ(Saved(Store().GetTemp(), "temp_count"), 2);
    EXPECT_EQ(Store().GetRecord().Count(), 0);
    Open("counting");
    EXPECT_EQ(Heard().Count("tracker/ev_temp_seen"), 1) << "kept across scenes";
    EXPECT_EQ(Heard().Count("/2"), 1) << "the string tracker reads it too";
    // Restart sends ev_save as well, so this shows that saving leaves the temporary store out.
    Restart();
    EXPECT_EQ(Heard().Count("tracker/ev_temp_seen"), 0);
    EXPECT_EQ(Heard().Count("strtracker/ev_no_temp"), 1);
}

TEST_F(RecordsTest, SaveRecordWritesTheFileOnItsEvent) {
    Open("counting");
    Send("ev_flavour_mint");
    const std::string path = (m_dir / "ptddata.txt").string();
    EXPECT_EQ(Testing::ReadText(path).find("ev_flavour_mint"), std::string::npos) << "not written yet";
    Send("ev_save");
    const std::string text = Testing::ReadText(path);
    EXPECT_NE(text.find(R"({"id":"rec","kv":[{"k":"flavour","v":"ev_flavour_mint"}]})"), std::string::npos)
        << text;
    Comp<PtdSaveRecord>("Saver")->SetIsActive(false);
    Send("ev_flavour_lime");
    Send("ev_save");
    EXPECT_EQ(Testing::ReadText(path).find("ev_flavour_lime"), std::string::npos)
        << "inactive, it saves nothing";
}

}  // namespace
}  // namespace Velmora::Pretend
