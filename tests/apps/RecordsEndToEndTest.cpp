// Records kept across scenes, through the game's own binary: a counter-driven number record
// and a string record set by taps in one scene, read by trackers in another scene after a
// restart on the same data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/Json.h"
#include "support/CommandRun.h"
#include "support/FileText.h"

namespace {

namespace fs = std::filesystem;
using Velmora::Platform::Json;

// Both tests share this folder: the first plays its kitchen and parlour scenes one run at a time,
// the second passes the whole folder to the content check, so it holds good scenes next to a
// deliberately faulty counting.json.
const std::string kFixture = std::string(VELMORA_FIXTURES_DIR) + "/records";

// Each run is a new process, so whatever one run knows of an earlier one has to come through
// m_data. The dumps are written into that same folder, beside the saved records.
class RecordsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data = fs::temp_directory_path() / ("velmora-records-e2e-" + std::to_string(::getpid()));
        // The name holds only the process id, so tests run in one process get the same path.
        // Clearing it first gives an empty start, and create_directories returns true only when it
        // really makes the folder.
        fs::remove_all(m_data);
        ASSERT_TRUE(fs::create_directories(m_data));
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code the removal does not throw, so a failed clean-up cannot fail a test
        // that passed.
        fs::remove_all(m_data, ec);
    }

    Velmora::Testing::CommandRun Run(const std::string& scene, const std::string& extra) const {
        // A run that hangs is ended after 120 seconds and then fails the exit code check. At 0.05
        // seconds a frame, 3 frames are 0.15 seconds of game time and 30 frames are 1.5.
        return Velmora::Testing::RunCommand("timeout 120 " + std::string(VELMORA_TREATWORKS_BIN) +
                                            " --headless --content " + kFixture + " --scene " + scene +
                                            " --data-dir " + m_data.string() + " --dt 0.05 " + extra);
    }
    // The texts of the labels in a dump, by object path.
    std::map<std::string, std::string> Texts(const fs::path& dump) const {
        // Objects without a string text are left out, and a later object with the same path
        // replaces an earlier one. Looking up a missing path with [] gives an empty string, so the
        // comparison fails instead of throwing.
        std::map<std::string, std::string> texts;
        const Json j = Velmora::Testing::ReadJson(dump);
        for (const Json& o : j["objects"])
            if (o.contains("text") && o["text"].is_string()) texts[o["path"]] = o["text"];
        return texts;
    }

    fs::path m_data;
};

TEST_F(RecordsEndToEndTest, RecordsSetInOneSceneAreTrackedInAnotherAfterARestart) {
    // Before anything is recorded the trackers report what they miss.
    const fs::path before = m_data / "before.json";
    Velmora::Testing::CommandRun run = Run("parlour", "--frames 3 --dump " + before.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Texts(before)["Canvas/Main/FlavourLabel"], "no flavour");
    EXPECT_EQ(Texts(before)["Canvas/Main/RoundsLabel"], "?");

    // Two drum taps reach the counter's maximum, which counts a round; the lime is remembered.
    run = Run("kitchen", "--frames 30 --input " + kFixture + "/input_kitchen.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Read after the process has ended, so this is what reached the disk. The search is for exact
    // text: key order and spacing count, and the number is stored as the string "1".
    const std::string saved = Velmora::Testing::ReadText(m_data / "ptddata.txt");
    EXPECT_NE(saved.find(R"({"k":"rounds","v":"1"})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"({"k":"flavour","v":"ev_flavour_lime"})"), std::string::npos) << saved;

    const fs::path first = m_data / "first.json";
    run = Run("parlour", "--frames 3 --dump " + first.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::map<std::string, std::string> texts = Texts(first);
    EXPECT_EQ(texts["Canvas/Main/FlavourLabel"], "lime");
    EXPECT_EQ(texts["Canvas/Main/RoundsLabel"], "rounds kept");
    EXPECT_EQ(texts["Canvas/Main/FirstLabel"], "first time");

    // Another start: the repeatable threshold fires again, the one-shot does not.
    const fs::path second = m_data / "second.json";
    run = Run("parlour", "--frames 3 --dump " + second.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    texts = Texts(second);
    EXPECT_EQ(texts["Canvas/Main/FlavourLabel"], "lime");
    EXPECT_EQ(texts["Canvas/Main/RoundsLabel"], "rounds kept");
    // The command differs from the previous one only in its dump file, so the change from "first
    // time" comes from what the earlier visit left in the data folder.
    EXPECT_EQ(texts["Canvas/Main/FirstLabel"], "?");
}

TEST_F(RecordsEndToEndTest, ContentCheckNamesNegativeMaximaAndEmptyRecordIds) {
    const Velmora::Testing::CommandRun run = Velmora::Testing::RunCommand(
        "timeout 120 " + std::string(VELMORA_TREATWORKS_BIN) + " --check " + kFixture);
    EXPECT_NE(run.exitCode, 0) << run.output;
    // The places are JSON pointers counted from zero, so adding or moving a child in counting.json
    // shifts them. Adjacent literals join into one message and only the commas separate messages.
    for (const char* line : {
             "scenes/counting.json: /objects/1/children/0/children/3/behaviours/1/m_maxCounter: -1 is below "
             "zero",
             "scenes/counting.json: /objects/1/children/0/children/2/behaviours/1/m_maxEvs: entry 1: m_max "
             "-2 is "
             "below zero",
             "scenes/counting.json: /objects/1/children/0/children/7/behaviours/1/m_recordEvs: entry 0: "
             "record id 0 "
             "is empty",
             "scenes/counting.json: /objects/1/children/0/children/7/behaviours/1/m_recordEvs: entry 1: "
             "record id 0 "
             "is empty",
             "scenes/counting.json: /objects/1/children/0/children/10/behaviours/1/m_trackEvs: entry 0 has "
             "an empty "
             "record id",
             "scenes/counting.json: /objects/1/children/0/children/4/behaviours/1/m_randomNumberEvs: entry "
             "1: "
             "m_minNumber 5 is above m_maxNumber 2",
         })
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    EXPECT_EQ(run.output.find("kitchen.json"), std::string::npos) << "the good scenes pass\n" << run.output;
    EXPECT_EQ(run.output.find("parlour.json"), std::string::npos) << run.output;
}

}  // namespace
