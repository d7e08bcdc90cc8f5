// The treatworks executable as scripts and CI call it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "support/CommandRun.h"

namespace {

using Velmora::Testing::CommandRun;
using Velmora::Testing::RunTreatworks;

// Runs the treatworks executable with different command lines and checks its exit code, its
// printed output and the files it leaves. SetUp gives each test an empty folder of its own, m_dir,
// where data, dumps, screenshots and made-up scripts go, and TearDown deletes it. The exit codes
// expected are 0 for success, 1 for content, scenes or scripts that cannot be used, and 2 for a
// command line that is refused. Dumps are read back as JSON and pictures through PngSize.
class TreatworksCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-cli-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise lend its files to
        // this test.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir;
};

TEST_F(TreatworksCliTest, CheckPassesOnTheShippedContentAndFailsOnBrokenContent) {
    CommandRun good = RunTreatworks(std::string("--check ") + VELMORA_CONTENT_DIR);
    EXPECT_EQ(good.exitCode, 0) << good.output;

    // Broken content is a failed check, exit code 1; code 2 is kept for command lines that cannot
    // be understood.
    CommandRun bad = RunTreatworks(std::string("--check ") + VELMORA_FIXTURES_DIR + "/scenes_check_bad");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    // Every problem on its own line, naming the file and the JSON path.
    EXPECT_NE(bad.output.find("scenes_check_bad/templates/two_roots.json: /objects:"), std::string::npos) << bad.output;
}

TEST_F(TreatworksCliTest, HeadlessDemoRunWritesTheSceneDump) {
    std::filesystem::path dump = m_dir / "dump.json";
    CommandRun r = RunTreatworks("--headless --content " + std::string(VELMORA_CONTENT_DIR) +
                                " --scene demo --frames 30 --dt 0.02 --seed 7 --data-dir " + (m_dir / "data").string() +
                                " --input " + VELMORA_CONTENT_DIR + "/scripts/demo_input.json --dump " + dump.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dump);
    std::stringstream ss;
    ss << in.rdbuf();
    Velmora::Platform::Json j;
    ASSERT_TRUE(Velmora::Platform::JsonText::Parse(ss.str(), j)) << ss.str();
    EXPECT_EQ(j["scene"], "demo");
    // Equal to --frames, so the run went its full length with the input script playing.
    EXPECT_EQ(j["frame"], 30);
    // The checks in the loop run only for objects that are found; without these flags a dump
    // lacking both would pass.
    bool sawRotatedBadge = false, sawShine = false;
    for (const auto& o : j["objects"]) {
        if (o["path"] == "Canvas/Main/BadgeRight") {
            sawRotatedBadge = true;
            EXPECT_EQ(o["rotation"], 15);
            EXPECT_EQ(o["pos"], Velmora::Platform::Json::array({300, 500}));
            EXPECT_EQ(o["size"], Velmora::Platform::Json::array({180, 180}));
        }
        // The template's child came along, stretched over its upper-left quarter less 20.
        if (o["path"] == "Canvas/Main/BadgeLeft/Shine") {
            sawShine = true;
            // Half of a badge 180 wide is 90, and 90 less 20 leaves 70.
            EXPECT_EQ(o["size"], Velmora::Platform::Json::array({70, 70}));
        }
    }
    EXPECT_TRUE(sawRotatedBadge);
    EXPECT_TRUE(sawShine);
}

// Width and height from a PNG file's header, or (0, 0).
std::pair<unsigned, unsigned> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    // A missing file or one shorter than 24 bytes fails the read and gives (0, 0), which no
    // expected size equals.
    if (!in.read(reinterpret_cast<char*>(h), sizeof(h)) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG numbers have the high byte first: 00 00 01 0E is 256 + 14 = 270. The cast comes before
    // the shift because a byte of 128 or more moved up by 24 would not fit a signed int.
    auto be32 = [&](int at) { return (unsigned(h[at]) << 24) | (unsigned(h[at + 1]) << 16) | (unsigned(h[at + 2]) << 8) | h[at + 3]; };
    // The 8-byte signature is followed by the first chunk's length and type, 4 bytes each, so the
    // width starts at 16 and the height at 20.
    return {be32(16), be32(20)};
}

TEST_F(TreatworksCliTest, HeadlessScreenshotsAreWrittenAtTheScreenSize) {
    std::filesystem::path shots = m_dir / "shots";
    CommandRun r = RunTreatworks("--headless --content " + std::string(VELMORA_CONTENT_DIR) +
                                " --scene demo --frames 6 --size 270x480 --data-dir " + (m_dir / "data").string() +
                                " --screenshots " + shots.string() + " --every 3 --screenshot " +
                                (m_dir / "last.png").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(PngSize(m_dir / "last.png"), (std::pair<unsigned, unsigned>{270, 480}));
    EXPECT_EQ(PngSize(shots / "frame_000003.png"), (std::pair<unsigned, unsigned>{270, 480}));
    EXPECT_EQ(PngSize(shots / "frame_000006.png"), (std::pair<unsigned, unsigned>{270, 480}));
    // With --every 3, six frames leave pictures of frames 3 and 6 only; frame 4 stands for those
    // in between.
    EXPECT_FALSE(std::filesystem::exists(shots / "frame_000004.png"));
}

TEST_F(TreatworksCliTest, BadCommandLinesAreRefusedWithUsage) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Each line breaks one option in one way, and the text beside it is the part of the message
    // that must name the mistake.
    const Case cases[] = {
        {"--frames", "--frames needs a value"},
        {"--frames -3", "--frames takes a whole number"},
        {"--dt 0", "--dt takes seconds"},
        {"--size 100", "--size takes WIDTHxHEIGHT"},
        {"--bogus", "unknown option --bogus"},
        {"--memory-every 0", "--memory-every takes a whole number above 0"},
    };
    for (const Case& c : cases) {
        CommandRun r = RunTreatworks(c.args);
        // EXPECT and not ASSERT, so one wrong answer does not hide the cases after it.
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find("usage:"), std::string::npos) << c.args;
    }
}

TEST_F(TreatworksCliTest, AMissingSceneOrScriptFailsTheRun) {
    CommandRun noScene = RunTreatworks("--headless --content " + std::string(VELMORA_CONTENT_DIR) +
                                      " --scene nowhere --frames 1 --data-dir " + (m_dir / "data").string());
    EXPECT_EQ(noScene.exitCode, 1) << noScene.output;
    // Nothing creates none.json in the fresh folder, so the script cannot be opened. There is no
    // --frames here: the failure alone has to end the run.
    CommandRun noScript = RunTreatworks("--headless --content " + std::string(VELMORA_CONTENT_DIR) +
                                       " --scene demo --input " + (m_dir / "none.json").string() + " --data-dir " +
                                       (m_dir / "data").string());
    EXPECT_EQ(noScript.exitCode, 1) << noScript.output;
}

TEST_F(TreatworksCliTest, AnInputScriptThatCouldNeverEndOrNeverOpenEndsTheRunAtOnce) {
    // Without --frames a headless run lasts as long as its script: an event at a frame no run
    // reaches would keep it going for ever, and a FIFO with no writer would hold the open.
    // `timeout` only guards the suite against that; the run must end by itself with an error.
    const std::filesystem::path far = m_dir / "far.json";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the game is started.
    std::ofstream(far) << R"({"events": [{"frame": 1000000000000, "type": "quit"}]})";
    const std::filesystem::path fifo = m_dir / "fifo.json";
    // Nobody opens the writing end, and a plain blocking open for reading would wait for that.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path script;
        std::string says;
    };
    const Case cases[] = {
        {far, far.string() + ": /events/0/frame: expected a whole number from 1 to 1000000"},
        {fifo, fifo.string() + ": cannot read the file: not a regular file"},
    };
    for (const Case& c : cases) {
        // When `timeout` has to step in it exits with 124, so a run that hangs cannot be mistaken
        // for the expected 1.
        CommandRun r = Velmora::Testing::RunCommand(
            "timeout 120 " + std::string(VELMORA_TREATWORKS_BIN) + " --headless --content " +
            VELMORA_CONTENT_DIR + " --scene demo --size 54x96 --data-dir " + (m_dir / "data").string() +
            " --input " + c.script.string());
        EXPECT_EQ(r.exitCode, 1) << r.output;
        // The newline is part of the match, so nothing may follow the reason on its line.
        EXPECT_NE(r.output.find("[error] " + c.says + "\n"), std::string::npos) << r.output;
    }
}

TEST_F(TreatworksCliTest, MemoryIsLoggedEveryKFramesAndAtTheEnd) {
    CommandRun r = RunTreatworks("--headless --content " + std::string(VELMORA_CONTENT_DIR) +
                                 " --scene demo --frames 10 --size 54x96 --memory-every 4 --data-dir " +
                                 (m_dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::regex line(
        R"(\[info\] memory: frame (\d+), scene demo, live objects (\d+), resident (\d+) kB, peak (\d+) kB)");
    std::vector<long long> frames;
    // The iterator points into r.output, which therefore has to stay alive and unchanged during
    // the loop.
    for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), line); it != std::sregex_iterator();
         ++it) {
        frames.push_back(std::stoll((*it)[1]));
        EXPECT_GT(std::stoll((*it)[2]), 0) << it->str();
        const long long resident = std::stoll((*it)[3]), peak = std::stoll((*it)[4]);
        EXPECT_GT(resident, 0) << it->str();
        EXPECT_GE(peak, resident) << it->str();
    }
    // Multiples of 4 up to 10 give 4 and 8; 10 is the line written at the end of the run.
    EXPECT_EQ(frames, (std::vector<long long>{4, 8, 10})) << r.output;
}

TEST_F(TreatworksCliTest, SceneNamesAreFoundInAnyLetterCaseAndAnUnknownOneListsTheScenes) {
    for (const char* name : {"Slushy", "SLUSHY", "slushy"}) {
        const std::filesystem::path dump = m_dir / (std::string(name) + ".json");
        CommandRun r = RunTreatworks("--headless --content " + std::string(VELMORA_CONTENT_DIR) + " --scene " + name +
                                    " --frames 2 --data-dir " + (m_dir / "data").string() + " --dump " + dump.string());
        ASSERT_EQ(r.exitCode, 0) << name << ": " << r.output;
        std::ifstream in(dump);
        std::stringstream ss;
        ss << in.rdbuf();
        Velmora::Platform::Json j;
        ASSERT_TRUE(Velmora::Platform::JsonText::Parse(ss.str(), j)) << ss.str();
        // Whatever the spelling asked for, the dump carries the scene's own lower-case name.
        EXPECT_EQ(j["scene"], "slushy") << name;
    }

    CommandRun r = RunTreatworks("--headless --content " + std::string(VELMORA_CONTENT_DIR) +
                                " --scene nosuch --frames 1 --data-dir " + (m_dir / "data").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("no scene \"nosuch\""), std::string::npos) << r.output;
    // Every scene of the build list is named, in its order.
    std::ifstream in(std::string(VELMORA_CONTENT_DIR) + "/build.json");
    std::stringstream ss;
    ss << in.rdbuf();
    Velmora::Platform::Json build;
    ASSERT_TRUE(Velmora::Platform::JsonText::Parse(ss.str(), build));
    std::string names;
    // Joined as the message prints them, "a, b, c", so a scene left out or moved breaks the match
    // below.
    for (const auto& name : build["scenes"]) names += (names.empty() ? "" : ", ") + name.get<std::string>();
    // With no names the last search would look for "the scenes are: " alone and accept any list.
    ASSERT_FALSE(names.empty());
    EXPECT_NE(r.output.find("the scenes are: " + names), std::string::npos) << r.output;
}

TEST_F(TreatworksCliTest, AContentFolderThatIsNotThereIsNamedInWords) {
    const std::filesystem::path missing = m_dir / "no-content-here";
    CommandRun r = RunTreatworks("--headless --content " + missing.string() + " --frames 1 --data-dir " +
                                (m_dir / "data").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("the content folder " + missing.string() + " does not exist"), std::string::npos)
        << r.output;

    // The path exists this time but is a regular file, and the message has to tell that apart from
    // a missing folder.
    const std::filesystem::path file = m_dir / "content.txt";
    std::ofstream(file) << "not a folder";
    r = RunTreatworks("--headless --content " + file.string() + " --frames 1 --data-dir " + (m_dir / "data").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("the content folder " + file.string() + " is not a folder"), std::string::npos)
        << r.output;
}

}  // namespace
