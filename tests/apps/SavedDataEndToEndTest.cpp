// The game's own binary, started on a data folder that a crash, a hand edit or a stranger left
// in a bad state: it must start every time, keep what can be kept, and tidy what is its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/FileText.h"

namespace {

namespace fs = std::filesystem;

class SavedDataEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data =
            fs::temp_directory_path() / ("velmora-saved-e2e-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_data);
        ASSERT_TRUE(fs::create_directories(m_data));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_data, ec);
    }

    // A short headless run on the menu. Bounded, so that a start that waits for ever fails
    // the test instead of holding up the suite.
    Velmora::Testing::CommandRun Run() const {
        return Velmora::Testing::RunCommand(std::string("timeout 120 ") + VELMORA_TREATWORKS_BIN +
                                            " --headless --content " + VELMORA_CONTENT_DIR + " --data-dir " +
                                            m_data.string() + " --dt 0.05 --frames 3");
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_data))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> NamesAside() const {
        std::vector<std::string> aside;
        for (const std::string& name : Names())
            if (name.rfind("ptddata.txt.unreadable-", 0) == 0) aside.push_back(name);
        return aside;
    }
    void WriteSaved(const std::string& text) const { std::ofstream(m_data / "ptddata.txt") << text; }

    fs::path m_data;
};

// Once aborted every start with an exception from the JSON library.
TEST_F(SavedDataEndToEndTest, AKeyGivenTwiceInTheSavedFileDoesNotStopTheStart) {
    const std::string saved = R"({"m_stopRateGame":{"a":[],"a":[],"b":1}})";
    WriteSaved(saved);
    const Velmora::Testing::CommandRun run = Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(NamesAside().empty()) << "a readable file is kept";
    EXPECT_EQ(Velmora::Testing::ReadText(m_data / "ptddata.txt"), saved) << "a run on the menu saves nothing";
    EXPECT_NE(run.output.find("/m_stopRateGame: expected a boolean, got an object; keeping the default"),
              std::string::npos)
        << run.output;
}

TEST_F(SavedDataEndToEndTest, AFifoInPlaceOfTheSavedFileDoesNotHoldUpTheStart) {
    ASSERT_EQ(::mkfifo((m_data / "ptddata.txt").c_str(), 0644), 0);
    const Velmora::Testing::CommandRun run = Run();
    ASSERT_EQ(run.exitCode, 0) << (run.exitCode == 124 ? "the start waited on the FIFO\n" : "") << run.output;
    const std::vector<std::string> aside = NamesAside();
    ASSERT_EQ(aside.size(), 1u) << run.output;
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(m_data / aside[0])));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_data / "ptddata.txt")));
    EXPECT_EQ(Velmora::Testing::ReadJson(m_data / "ptddata.txt")["m_soundVolume"], 1);
}

TEST_F(SavedDataEndToEndTest, ADeeplyNestedSavedFileIsMovedAsideAndTheGameStartsFresh) {
    // 200 KB: one value nested 100000 deep, then the next key, as the game writes them.
    std::string deep = R"({"m_stopRateGame":true,"m_soundVolume":)";
    for (int i = 0; i < 100000; ++i) deep += "[";
    for (int i = 0; i < 100000; ++i) deep += "]";
    deep += R"(,"m_bgmVolume":0.5})";
    WriteSaved(deep);
    const Velmora::Testing::CommandRun run = Run();
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    const std::vector<std::string> aside = NamesAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Velmora::Testing::ReadText(m_data / aside[0]), deep);
    EXPECT_NE(run.output.find("nested deeper than 256 levels"), std::string::npos)
        << run.output.substr(0, 4000);
    const Velmora::Platform::Json fresh = Velmora::Testing::ReadJson(m_data / "ptddata.txt");
    EXPECT_EQ(fresh["m_stopRateGame"], false);
    EXPECT_EQ(fresh["m_bgmVolume"], 1);
}

// Saves killed half-way leave their temporary files behind; the next start removes those of
// processes that are gone, and leaves those of a process still at work.
TEST_F(SavedDataEndToEndTest, TheStartRemovesTheTemporaryFilesOfKilledSaves) {
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string gone = std::to_string(ended);
    const std::vector<std::string> left = {".ptddata.txt.tmp-" + gone + "-0",
                                           ".ptddata.txt.tmp-" + gone + "-1",
                                           ".slushydata.txt.tmp-" + gone + "-2"};
    for (const std::string& name : left) std::ofstream(m_data / name) << R"({"m_stopRateGame":fa)";
    const std::string working = ".ptddata.txt.tmp-" + std::to_string(::getpid()) + "-0";
    std::ofstream(m_data / working) << "{";
    const Velmora::Testing::CommandRun run = Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const std::string& name : left) EXPECT_FALSE(fs::exists(m_data / name)) << name;
    EXPECT_TRUE(fs::exists(m_data / working)) << "the test itself is alive";
    EXPECT_TRUE(fs::exists(m_data / "ptddata.txt"));
}

}  // namespace
