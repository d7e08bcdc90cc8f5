// The game itself on scenes whose every number is -123456789: shipped scenes with all their
// numbers replaced (tests/fixtures/absurd_numbers), over a copy of the built content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/CommandRun.h"

namespace {

namespace fs = std::filesystem;
using Velmora::Testing::CommandRun;
using Velmora::Testing::RunTreatworks;

// Gives each test a private directory, named by process id and test name, that holds a copy of the
// built content with two scenes swapped for their fixtures. The built content itself is not
// modified, and the directory is removed afterwards.
class AbsurdNumbersEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("velmora-absurd-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left under the same name by an earlier run would otherwise mix its files
        // into this one.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Links in the built content are followed: the copy's scenes are its own files.
        fs::copy(VELMORA_CONTENT_DIR, m_dir / "content", fs::copy_options::recursive);
        // The content copy must come first: these files replace scenes it brought along, hence
        // overwrite_existing.
        for (const char* scene : {"menu", "demo"})
            fs::copy_file(
                fs::path(VELMORA_FIXTURES_DIR) / "absurd_numbers" / "scenes" / (std::string(scene) + ".json"),
                m_dir / "content" / "scenes" / (std::string(scene) + ".json"),
                fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
};

// Runs the game on each scene first, then the checker over the same content. The expectations are
// non-fatal and print the command's output, so one failure does not hide the others.
TEST_F(AbsurdNumbersEndToEndTest, ScenesOfAbsurdNumbersRunDrawAndSayWhatIsWrong) {
    for (const char* scene : {"menu", "demo"}) {
        SCOPED_TRACE(scene);
        const fs::path shot = m_dir / (std::string(scene) + ".png");
        const CommandRun run = RunTreatworks("--headless --content " + (m_dir / "content").string() +
                                             " --scene " + scene + " --frames 6 --data-dir " +
                                             (m_dir / "data").string() + " --screenshot " + shot.string());
        // Bad numbers have to be reported without stopping the game: exit code 0, an error in the
        // output and a screenshot written.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("[error] "), std::string::npos) << run.output;
        EXPECT_TRUE(fs::exists(shot)) << run.output;
    }
    // The checker names the numbers no screen can show, file and path.
    const CommandRun check = RunTreatworks("--check " + (m_dir / "content").string());
    // Unlike the game, the checker has to fail on this content.
    EXPECT_EQ(check.exitCode, 1) << check.output;
    // The size is expected in six-digit float form, -1.23457e+08, whereas the font size below
    // appears as the whole number -123456789.
    EXPECT_NE(check.output.find("scenes/demo.json: /objects/0/children/1/children/0/rect/size: size "
                                "[-1.23457e+08, -1.23457e+08] is out of range"),
              std::string::npos)
        << check.output;
    EXPECT_NE(
        check.output.find("scenes/demo.json: /objects/0/children/1/children/0/behaviours/0/fontSize: font "
                          "size -123456789 is out of range"),
        std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("scenes/menu.json: /objects/1/children/0/children/1/rect/scale: scale "
                                "[-1.23457e+08, -1.23457e+08, -1.23457e+08] is out of range"),
              std::string::npos)
        << check.output;
}

}  // namespace
