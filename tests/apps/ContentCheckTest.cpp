// `treatworks --check` on content whose names name nothing: the framework's own checks, as
// the game registers them, resolve sound clips, tween ids on the objects that play them,
// scenes and sprites.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"

namespace {

// The result of one check, with its output cut into lines so that the tests can compare whole
// lines and their order. The -1 stands only until RunCheck stores the real exit code.
struct CheckRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// Runs the check on one content folder and waits for its whole output. Splitting drops the line
// ends, and a final newline adds no empty entry: "a\nb\n" gives {"a", "b"}. The tests below rely
// on this when they take the last entry as the summary.
CheckRun RunCheck(const std::string& folder) {
    const Velmora::Testing::CommandRun check = Velmora::Testing::RunTreatworks("--check " + folder);
    CheckRun run;
    run.exitCode = check.exitCode;
    std::istringstream in(check.output);
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
}

// One run for every case: the binary is started once.
const CheckRun& GameFixtureRun() {
    // A local static is filled on the first call, so the tests may run in any order or alone, and
    // whichever comes first pays for the run. It is const because the tests share it.
    static const CheckRun run = RunCheck(std::string(VELMORA_FIXTURES_DIR) + "/scenes_check_game");
    return run;
}

// One expected problem: name becomes the last part of the test's name, line is the complete output
// line. Both point to string literals, which live as long as the program.
struct Miss {
    const char* name;
    const char* line;
};

// GoogleTest finds this by argument lookup and prints a case by its name; without it a failure
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Miss& m) {
    return os << m.name;
}

// Macros, not constants, because the compiler joins only adjacent literals: PLAY CUP "4/m_x"
// becomes "scenes_check_game/scenes/play.json: /objects/0/children/0/behaviours/4/m_x".
#define MENU "scenes_check_game/scenes/menu.json: "
#define PLAY "scenes_check_game/scenes/play.json: "
#define CUP "/objects/0/children/0/behaviours/"

// In the order listed. Found names stay quiet: tween ids in other letter case, a tween on a
// plain part of an interactive object, a chainer's tween below its object, a screen's tween
// below the screen, an empty clip name, the scene "menu".
const Miss kMisses[] = {
    {"ButtonTweenOnItsOwnObjectOnly", MENU "/objects/0/children/0/behaviours/2/m_releaseTweenId: no tween "
                                           "\"tw_release\" on object \"Canvas/Play\""},
    {"MenuPlayScene", MENU "/objects/1/behaviours/0/m_defaultPlayScene: no scene \"plya\" in the build list"},
    {"MenuStartSound",
     MENU "/objects/1/behaviours/0/m_onStartSfx/1/m_sfxName: no sound clip \"greting\" in folder \"audio\""},
    {"StartTweenOfAChildObjectIsNotTheOwners",
     PLAY CUP "2/m_onStartTweenIds/1: no tween \"tw_sip\" on object \"Canvas/Cup\""},
    {"AudioVisualSound",
     PLAY CUP "2/m_audioVisualEvs/0/m_sfxs/1/m_sfxName: no sound clip \"popp\" in folder \"audio\""},
    {"VisualTweenToStop",
     PLAY CUP "3/m_visualEvs/0/m_data/1/m_tweenId: no tween \"tw_shake\" on object \"Canvas/Cup\""},
    {"AudioSound", PLAY CUP "4/m_audioEvs/0/m_sfxs/1/m_sfxName: no sound clip \"tapp\" in folder \"audio\""},
    {"DragStayTweenOnItsTarget", PLAY "/objects/0/children/1/behaviours/1/m_onCollidingTweenId: no tween "
                                      "\"tw_glow\" on object \"Canvas/Cup\""},
    {"RespawnTween", PLAY "/objects/0/children/1/behaviours/2/m_respawnTweenId: no tween \"tw_back\" on "
                          "object \"Canvas/Topping\""},
    {"DestroyTweenOfAnotherObject", PLAY
     "/objects/0/children/2/behaviours/2/m_destroyEvs/1/m_destroyTweenId: no tween \"tw_poof\" on any other "
     "interactive object under \"Canvas\""},
    {"ChainerPlayList", PLAY "/objects/0/children/3/behaviours/0/m_playOnAwake/1: no tween \"tw_apear\" on "
                             "object \"Canvas/Panel\" or "
                             "below it"},
    {"SpriteAnimationFrame", PLAY
     "/objects/0/children/3/children/0/behaviours/1/m_clips/1/m_sprite: no sprite \"art/strar\" (no file "
     "art/strar.png)"},
    {"NavigatorSceneIsExact", PLAY
     "/objects/0/children/4/behaviours/1/m_navSceneEvs/1/m_sceneId: no scene \"Menu\" in the build list"},
    {"SparedSound", PLAY
     "/objects/0/children/4/behaviours/2/m_filteredSounds/1: no sound clip \"musics\" in folder \"audio\""},
    {"ScreenTransitionTween",
     PLAY "/objects/0/children/5/behaviours/0/m_onHideTweenId: no tween \"onhide\" on any of its screens"},
    {"FlavourLayerSprite", PLAY "/objects/0/children/6/behaviours/1/m_texturesMapping/1/m_sprite: no sprite "
                                "\"art/layer_mango\" (no file "
                                "art/layer_mango.png)"},
    {"MusicPlaylistClip",
     "scenes_check_game/templates/audio.json: "
     "/objects/0/children/1/behaviours/0/m_bgms/0/m_bgmLevels/1/m_name: no "
     "sound clip \"musik\" in folder \"audio\""},
};

// Holds no state of its own; the cases read the shared run.
class ContentCheckTest : public ::testing::TestWithParam<Miss> {};

// Compares whole lines and wants a count of exactly 1, so a changed path or wording fails and so
// does a problem reported twice.
TEST_P(ContentCheckTest, EachMissIsOneLineAtTheFieldThatNamesIt) {
    const CheckRun& run = GameFixtureRun();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), GetParam().line), 1)
        << testing::PrintToString(run.lines);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContentCheckTest, ::testing::ValuesIn(kMisses),
                         [](const ::testing::TestParamInfo<Miss>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST(ContentCheck, ListsTheMissesInOrderAndNothingElse) {
    std::vector<std::string> expected;
    for (const Miss& m : kMisses) expected.push_back(m.line);
    const CheckRun& run = GameFixtureRun();
    // Must stop the test when there is no output: end() - 1 and back() below are undefined on an
    // empty vector.
    ASSERT_FALSE(run.lines.empty());
    // All but the closing summary line; comparing the whole list also catches an extra or
    // misplaced line, which the single cases miss.
    std::vector<std::string> problems(run.lines.begin(), run.lines.end() - 1);
    EXPECT_EQ(problems, expected);
    // The count follows the table, so 17 rows expect "17 problem(s) in "; what comes after that is
    // not compared.
    EXPECT_TRUE(run.lines.back().starts_with(std::to_string(expected.size()) + " problem(s) in "))
        << run.lines.back();
}

// Hostile content: a bubble pool of two billion and templates that would make eleven million
// objects end in lines, not in an abort, and the check counts the templates instead of copying them.
TEST(ContentCheck, ContentPastTheLimitsIsListedNotBuilt) {
    const CheckRun pool = RunCheck(std::string(VELMORA_FIXTURES_DIR) + "/bubbles_limits");
    EXPECT_EQ(pool.exitCode, 1);
    // Only this line is looked for; other problems in the folder do not matter here.
    EXPECT_EQ(std::count(pool.lines.begin(), pool.lines.end(),
                         "bubbles_limits/scenes/huge_pool.json: /objects/0/children/1/behaviours/0/m_total: "
                         "2000000000 bubbles is more than the 1000 a pool may hold; it holds 1000"),
              1)
        << testing::PrintToString(pool.lines);

    const CheckRun fan = RunCheck(std::string(VELMORA_FIXTURES_DIR) + "/scenes_limits");
    EXPECT_EQ(fan.exitCode, 1);
    // Index 9 is the tenth child. 111111 is 1 + 10 * 11111, and nine such children give exactly
    // 100000, which is not yet more than the limit.
    EXPECT_EQ(
        std::count(fan.lines.begin(), fan.lines.end(),
                   "scenes_limits/templates/fan3.json: /objects/0/children/9: the template would make 111111 "
                   "objects once the templates in it are expanded, more than 100000; the limit is passed "
                   "here, so the template is not loaded"),
        1)
        << testing::PrintToString(fan.lines);
    ASSERT_FALSE(fan.lines.empty());
    // The 12 is written by hand, so adding or removing a problem in this fixture means changing it
    // too.
    EXPECT_TRUE(fan.lines.back().starts_with("12 problem(s) in ")) << fan.lines.back();
}

}  // namespace
