#include "platform/ContentChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ObjectTemplate.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"

namespace Velmora::Platform {
namespace {

namespace fs = std::filesystem;

// A behaviour with an object template field and a reference, as pools and spawners have.
class CheckerSpawner : public Behaviour {
public:
    ObjectTemplate m_item;
    Handle<SceneObject> m_anchor;
    template <class V>
    void Fields(V& v) {
        v("m_item", m_item);
        v("m_anchor", m_anchor);
    }
};

class ContentCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlatformTypes();
        TypeRegistry::Instance().Register<CheckerSpawner>("CheckerSpawner");
    }
    static fs::path Fixture(const char* name) { return fs::path(VELMORA_FIXTURES_DIR) / name; }
};

TEST_F(ContentCheckerTest, AGoodFolderHasNoProblems) {
    std::vector<std::string> problems{"from an earlier step"};
    EXPECT_EQ(ContentChecker::Run(Fixture("scenes_check_good"), problems), 0);
    EXPECT_EQ(problems, std::vector<std::string>{"from an earlier step"});
}

TEST_F(ContentCheckerTest, ABadFolderListsEveryProblemOnceWithoutLoggingThem) {
    // A line ending in "*" is matched as a prefix (the parser's wording follows it).
    const std::vector<std::string> expected = {
        "scenes_check_bad/build.json: /extra: unknown field",
        "scenes_check_bad/build.json: /scenes/1: expected a string, got a number",
        "scenes_check_bad/build.json: /scenes/3: scene \"menu\" is listed twice",
        "scenes_check_bad/app.json: /title: expected a string, got a number",
        "scenes_check_bad/app.json: /fps: unknown field",
        "scenes_check_bad/scenes/missing.json: /: file not found",
        "scenes_check_bad/scenes/menu.json: /objects/0/behaviours/0/type: unknown type \"Missing\"",
        "scenes_check_bad/scenes/menu.json: /objects/0/behaviours/1/m_item: template "
        "\"templates/broken.json\" "
        "cannot be loaded",
        "scenes_check_bad/scenes/menu.json: /objects/0/behaviours/1/m_anchor: reference \"Menu/Nowhere\" "
        "names no "
        "object in this file",
        "scenes_check_bad/templates/broken.json: /: not valid JSON: *",
        // Used by a scene and found in templates/ as well: still one line.
        "scenes_check_bad/templates/badge.json: /objects/0/behaviours/0/color: expected a colour \"#RRGGBB\" "
        "or "
        "\"#RRGGBBAA\"",
        "scenes_check_bad/templates/sub/extra.json: /objects/0/size: unknown field",
        "scenes_check_bad/templates/two_roots.json: /objects: a template holds exactly one root object, "
        "found 2",
    };
    LogCapture log;
    std::vector<std::string> problems;
    EXPECT_EQ(ContentChecker::Run(Fixture("scenes_check_bad"), problems), 1);
    EXPECT_EQ(problems.size(), expected.size()) << testing::PrintToString(problems);
    for (const std::string& line : expected) {
        bool prefix = line.back() == '*';
        std::string_view want =
            prefix ? std::string_view(line).substr(0, line.size() - 1) : std::string_view(line);
        auto count = std::count_if(problems.begin(), problems.end(), [&](const std::string& p) {
            return prefix ? p.starts_with(want) : p == want;
        });
        EXPECT_EQ(count, 1) << line;
    }
    // The caller prints the list; the log stays quiet so nothing shows twice.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ContentCheckerTest, AMissingFolderIsOneProblem) {
    std::vector<std::string> problems;
    EXPECT_EQ(ContentChecker::Run(Fixture("scenes_nowhere"), problems), 1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].ends_with("scenes_nowhere: no such content folder")) << problems[0];
}

}  // namespace
}  // namespace Velmora::Platform
