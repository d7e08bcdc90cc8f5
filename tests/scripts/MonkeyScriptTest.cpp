// scripts/monkey.py's generator: what it writes is an input script the game's reader takes,
// within the reader's limits also when asked for more gestures than one script may hold.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/InputScript.h"
#include "platform/Json.h"
#include "support/CommandRun.h"
#include "support/FileText.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::InputScript;
using Platform::Json;

// Has monkey.py generate input scripts in a child process and loads them with the game's own
// InputScript reader, so the two are held to the same format. Generate puts the script in
// input.json and hands back the summary line from stderr through its second argument. Each test
// works in a folder named after the process and the test, so runs side by side do not mix their
// files. One test checks the variety and the bounds of the gestures, the other what happens at the
// reader's limits.
class MonkeyScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("velmora-monkey-script-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw on a file system error, so a failed
        // clean-up does not fail the test.
        fs::remove_all(m_dir, ec);
    }

    // The generator's script for these arguments, written to a file; what it said on stderr.
    fs::path Generate(const std::string& args, std::string& said) {
        const fs::path script =
            fs::path(VELMORA_FIXTURES_DIR).parent_path().parent_path() / "scripts" / "monkey.py";
        const fs::path out = m_dir / "input.json";
        // The parentheses matter: RunCommand appends 2>&1 to the whole command. Without them
        // stderr would follow stdout into the file, spoiling the JSON and leaving the summary
        // empty.
        const Testing::CommandRun run = Testing::RunCommand("(python3 " + script.string() + " generate " +
                                                            args + " > " + out.string() + ")");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        said = run.output;
        return out;
    }

    fs::path m_dir;
};

TEST_F(MonkeyScriptTest, RandomGesturesMakeAScriptTheGameReads) {
    std::string said;
    const fs::path file = Generate("--seed 11 --gestures 1200 --size 270x480 --tour", said);
    EXPECT_NE(said.find("seed 11: 1200 of 1200 gestures"), std::string::npos) << said;

    InputScript script;
    std::vector<std::string> errors;
    // The message is evaluated only when Load fails, so errors may be empty after a good load.
    ASSERT_TRUE(script.Load(file, errors)) << errors.front();

    // Every kind of gesture, by every finger, on the screen; the menu's buttons toured.
    const Json root = Testing::ReadJson(file);
    std::set<std::string> kinds, targets;
    std::set<int> pointers;
    const Json& events = root["events"];
    for (const Json& e : events) {
        const std::string type = e["type"].get<std::string>();
        // Swipes are written as drags and told apart by length: 6 frames count as a swipe, 7 as a
        // drag.
        if (type == "drag")
            kinds.insert(e["frames"].get<int>() <= 6 ? "swipe" : "drag");
        else
            kinds.insert(type);
        if (e.contains("target")) targets.insert(e["target"].get<std::string>());
        if (e.contains("pointer")) pointers.insert(e["pointer"].get<int>());
        for (const char* key : {"pos", "from", "to"}) {
            // Which of these keys an event has depends on its kind. Those present must lie within
            // 270x480, so x runs from 0 to 269 and y from 0 to 479.
            if (!e.contains(key)) continue;
            EXPECT_GE(e[key][0].get<int>(), 0);
            EXPECT_LT(e[key][0].get<int>(), 270);
            EXPECT_GE(e[key][1].get<int>(), 0);
            EXPECT_LT(e[key][1].get<int>(), 480);
        }
    }
    // The sets are compared whole, so an unexpected kind fails just as a missing one does.
    EXPECT_EQ(kinds, (std::set<std::string>{"tap", "hold", "drag", "swipe", "quit"}));
    EXPECT_EQ(pointers, (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(targets.count("Canvas/PlayButton") && targets.count("Canvas/MoreGamesButton"))
        << targets.size();
    EXPECT_EQ(events.back()["type"], "quit");
    // The quit must also carry the script's last frame, so that no event is due after it.
    EXPECT_EQ(events.back()["frame"].get<long long>(), script.LastFrame());
}

TEST_F(MonkeyScriptTest, MoreGesturesThanOneScriptHoldsStopAtTheReadersLimits) {
    std::string said;
    const fs::path file = Generate("--seed 12 --gestures 200000", said);
    // "seed 12: N of 200000 gestures, ...": one script cannot hold them all.
    const auto at = said.find("seed 12: ");
    // Stops the test here, as the position is used in arithmetic next. The searched text is nine
    // characters long, so at + 9 is the first digit, and stoll reads up to the first character
    // that is not one.
    ASSERT_NE(at, std::string::npos) << said;
    const long long placed = std::stoll(said.substr(at + 9));
    EXPECT_GT(placed, 0) << said;
    EXPECT_LT(placed, 200000) << said;

    InputScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(script.Load(file, errors)) << errors.front();
    EXPECT_LE(script.LastFrame(), InputScript::kMaxFrame);
    const Json root = Testing::ReadJson(file);
    EXPECT_LE(root["events"].size(), InputScript::kMaxEvents);
    // The upper limits alone would also pass for a generator that gave up early, so more than nine
    // tenths of the allowed events must be used.
    EXPECT_GT(root["events"].size(), InputScript::kMaxEvents * 9 / 10)
        << "a script is filled before the next one starts";
}

}  // namespace
}  // namespace Velmora
