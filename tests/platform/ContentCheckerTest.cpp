/*
 * Runs ContentChecker::Run over content folders and compares the problem lines and return code it
 * gives with exact expected text. The shared fixture registers the platform types, some probe
 * behaviours and their name checks in a GameContext, so fixture scenes can hold those probes and a
 * wrong name in them becomes a line with the path of the field. Tests with fixed input read
 * folders under VELMORA_FIXTURES_DIR, while those needing huge files or symbolic links build a
 * temporary tree first. Run appends to the caller's list, so a test that compares the whole list
 * starts from an empty one.
 */
#include "platform/ContentChecker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ContentChecks.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/NameCheck.h"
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
        // The string given here is also the last part of the path in a problem line, as in
        // /objects/0/behaviours/1/m_item, so renaming it breaks both the fixture files and the
        // expected text.
        v("m_item", m_item);
        v("m_anchor", m_anchor);
    }
};

// What a framework layer would give the checker: a record naming a clip, a behaviour naming
// scenes and objects beside it, and a sound manager naming the folder its clips are in.
struct ProbeSfx {
    std::string m_clip;
    template <class V>
    void Fields(V& v) {
        v("m_clip", m_clip);
    }
};

class NameProbe : public Behaviour {
public:
    // The clip check is registered for ProbeSfx and not for this behaviour, and it passes just
    // "m_clip". The expected path /m_sounds/1/m_clip shows that the part in front comes from where
    // the record sits, here as a single field or as a list element.
    ProbeSfx m_sound;
    std::vector<ProbeSfx> m_sounds;
    std::string m_scene = "nowhere";  // a default names nothing: only what a file writes is checked
    std::string m_nextScene;
    std::vector<std::string> m_partners;
    ObjectTemplate m_item;
    template <class V>
    void Fields(V& v) {
        v("m_sound", m_sound);
        v("m_sounds", m_sounds);
        v("m_scene", m_scene);
        v("m_nextScene", m_nextScene);
        v("m_partners", m_partners);
        v("m_item", m_item);
    }
};

// SetUp registers this type but adds no check for it. The miss expected at /objects/0/children/11
// therefore proves that a check added for NameProbe also runs on types derived from it.
class DerivedNameProbe : public NameProbe {};

// Names a folder in which clip names are looked up. The expected lines show that a folder without
// clips gets its own problem at m_folder and still appears in the list of searched folders,
// "audio" and "sounds".
class NameProbeSounds : public Behaviour {
public:
    std::string m_folder;
    template <class V>
    void Fields(V& v) {
        v("m_folder", m_folder);
    }
};

class ContentCheckerTest : public ::testing::Test {
protected:
    // The strings given to Register are what a file writes as a behaviour's "type", so they must
    // be in place before Run. A type that is not registered would show up as an "unknown type"
    // problem.
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_context.Types());
        m_context.Types().Register<CheckerSpawner>("CheckerSpawner");
        m_context.Types().Register<NameProbe>("NameProbe");
        m_context.Types().Register<DerivedNameProbe>("DerivedNameProbe");
        m_context.Types().Register<NameProbeSounds>("NameProbeSounds");
        // Added for every test: adding a check again must not run it twice.
        m_context.Types().Checks().Add<ProbeSfx>(
            [](const ProbeSfx& sfx, NameCheck& check) { check.Clip("m_clip", sfx.m_clip); });
        m_context.Types().Checks().Add<NameProbeSounds>([](const NameProbeSounds& sounds, NameCheck& check) {
            check.ClipFolder("m_folder", sounds.m_folder);
        });
        // Scene names go to the checker's own lookup, while partners are resolved here and
        // reported through Miss. The index passed to Miss becomes the last part of the path, so
        // the second partner is reported at m_partners/1.
        m_context.Types().Checks().Add<NameProbe>([](const NameProbe& probe, NameCheck& check) {
            check.Scene("m_scene", probe.m_scene);
            check.Scene("m_nextScene", probe.m_nextScene);
            // A name the check resolves itself: siblings of the probe's object.
            const SceneObject* parent = probe.Object().Parent();
            // An object at the root has no parent and so no siblings. The null test comes first,
            // which both makes each partner a miss in that case and keeps Find from being called
            // on null.
            for (std::size_t i = 0; i < probe.m_partners.size(); ++i)
                if (!parent || !parent->Find(probe.m_partners[i]))
                    check.Miss("m_partners", i, "no object \"" + probe.m_partners[i] + "\" beside this one");
        });
    }
    // The last folder name matters as well as the location, because the expected lines begin with
    // it, as in "scenes_check_bad/build.json".
    static fs::path Fixture(const char* name) { return fs::path(VELMORA_FIXTURES_DIR) / name; }

    Platform::GameContext m_context;
};

TEST_F(ContentCheckerTest, AGoodFolderHasNoProblems) {
    // The list starts with a line in it to pin two rules: Run leaves existing entries alone, and
    // its return code depends on what this run finds, not on whether the list is empty.
    std::vector<std::string> problems{"from an earlier step"};
    EXPECT_EQ(ContentChecker::Run(m_context, Fixture("scenes_check_good"), problems), 0);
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
        // Named where the list names it.
        "scenes_check_bad/build.json: /scenes/2: no scene file \"scenes/missing.json\"",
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
    // Has to exist before Run is called, so that errors logged during the check are counted.
    LogCapture log;
    std::vector<std::string> problems;
    // The code is 1 although thirteen problems are expected: it tells that something was found,
    // not how much.
    EXPECT_EQ(ContentChecker::Run(m_context, Fixture("scenes_check_bad"), problems), 1);
    // Equal sizes here and one match for each expected line below together rule out extra lines
    // and duplicates. The order is left open in this test; the tests that compare whole lists fix
    // it.
    EXPECT_EQ(problems.size(), expected.size()) << testing::PrintToString(problems);
    for (const std::string& line : expected) {
        bool prefix = line.back() == '*';
        // The view points into the string held by expected. Taking substr of a string_view rather
        // than of the string matters, because a string's substr is a temporary and the view would
        // dangle after this statement.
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

// ---- names that name nothing ----

struct NameMiss {
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, which GoogleTest requires.
    const char* name;
    // The complete problem line, compared as a whole, so any change in the checker's wording has
    // to be repeated here.
    const char* line;
};

// GoogleTest uses this to print the parameter. Without it a failure would show the raw bytes of
// the struct's two pointers.
std::ostream& operator<<(std::ostream& os, const NameMiss& m) {
    return os << m.name;
}

// In the order the checker lists them: what the loader finds as it goes, then the names,
// file by file as the files were built (a template before the scene that includes it).
const NameMiss kNameMisses[] = {
    {"TemplateOfAnObject",
     "scenes_check_names/scenes/menu.json: /objects/0/children/7/template: no template file "
     "\"templates/nowhere.json\""},
    {"TemplateInAField",
     "scenes_check_names/scenes/menu.json: /objects/0/children/9/behaviours/0/m_item: no template file "
     "\"templates/gone.json\""},
    {"SceneInTheBuildList", "scenes_check_names/build.json: /scenes/1: no scene file \"scenes/gone.json\""},
    {"SpriteInATemplate",
     "scenes_check_names/templates/badge.json: /objects/0/behaviours/0/sprite: no sprite \"art/bagde\" (no "
     "file "
     "art/bagde.png)"},
    {"SpriteMisspelt",
     "scenes_check_names/scenes/menu.json: /objects/0/children/1/behaviours/0/sprite: no sprite \"art/stra\" "
     "(no "
     "file art/stra.png)"},
    {"SpriteNotAPng",
     "scenes_check_names/scenes/menu.json: /objects/0/children/2/behaviours/0/sprite: sprite "
     "\"art/not_png\": "
     "art/not_png.png is not a PNG image"},
    {"SpriteOutsideTheContent",
     "scenes_check_names/scenes/menu.json: /objects/0/children/3/behaviours/0/sprite: sprite path "
     "\"../art/star\" "
     "must stay inside the content folder"},
    {"ClipPathOfAnAudioSource",
     "scenes_check_names/scenes/menu.json: /objects/0/children/6/behaviours/0/clip: no sound clip "
     "\"audio/tapp\" (no "
     ".wav or .ogg file)"},
    {"SceneNamedByABehaviourIsExact",
     "scenes_check_names/scenes/menu.json: /objects/0/children/9/behaviours/0/m_scene: no scene \"Menu\" in "
     "the "
     "build list"},
    {"NameResolvedByTheCheck",
     "scenes_check_names/scenes/menu.json: /objects/0/children/9/behaviours/0/m_partners/1: no object "
     "\"Nobody\" "
     "beside this one"},
    {"ClipNameIsExact",
     "scenes_check_names/scenes/menu.json: /objects/0/children/9/behaviours/0/m_sounds/1/m_clip: no sound "
     "clip "
     "\"Tap\" in folders \"audio\", \"sounds\""},
    {"ClipNameInAList",
     "scenes_check_names/scenes/menu.json: /objects/0/children/9/behaviours/0/m_sounds/3/m_clip: no sound "
     "clip "
     "\"drum\" in folders \"audio\", \"sounds\""},
    {"ClipOnlyAsItsRecipe",
     "scenes_check_names/scenes/menu.json: /objects/0/children/9/behaviours/0/m_sounds/4/m_clip: no sound "
     "clip "
     "\"chime\" in folders \"audio\", \"sounds\" (the build makes it from audio/chime.sfx)"},
    {"CheckOfABaseTypeOnADerivedOne",
     "scenes_check_names/scenes/menu.json: /objects/0/children/11/behaviours/0/m_scene: no scene "
     "\"elsewhere\" in "
     "the build list"},
    // Source art next to the missing picture: the folder checked is not the built content.
    {"SpriteOnlyAsItsSource",
     "scenes_check_names/scenes/menu.json: /objects/0/children/12/behaviours/0/sprite: no sprite "
     "\"art/drawn\" (no "
     "file art/drawn.png; the build makes it from art/drawn.svg)"},
    {"ClipFolderWithoutClips",
     "scenes_check_names/templates/more_sounds.json: /objects/0/behaviours/0/m_folder: no sound clips (.wav "
     "or .ogg) "
     "in folder \"sounds\""},
};

// Runs the check again for each table entry, so every kind of miss passes or fails as its own
// test.
class ContentCheckerNameTest : public ContentCheckerTest, public ::testing::WithParamInterface<NameMiss> {
protected:
    void SetUp() override {
        // The base SetUp comes first because it registers the probe types and checks. Run before
        // it, the check would not know the NameProbe objects in the fixture.
        ContentCheckerTest::SetUp();
        m_code = ContentChecker::Run(m_context, Fixture("scenes_check_names"), m_problems);
    }
    int m_code = 0;
    std::vector<std::string> m_problems;
};

TEST_P(ContentCheckerNameTest, EachMissIsOneLineAtTheFieldThatNamesIt) {
    EXPECT_EQ(m_code, 1);
    // A count of exactly 1 catches a miss that is lost as well as one reported twice, for example
    // once for a template and again for a scene that includes it.
    EXPECT_EQ(std::count(m_problems.begin(), m_problems.end(), GetParam().line), 1)
        << testing::PrintToString(m_problems);
}

// Takes the suffix from the table instead of an index, so a failing case keeps its name when
// entries are added or moved.
INSTANTIATE_TEST_SUITE_P(Kinds, ContentCheckerNameTest, ::testing::ValuesIn(kNameMisses),
                         [](const ::testing::TestParamInfo<NameMiss>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ContentCheckerTest, NameMissesComeInAStableOrderAndNothingElseIsReported) {
    // Found names, empty names, defaults and a plain-colour image stay quiet.
    std::vector<std::string> expected;
    // The table doubles as the full expected list, so a new miss in the fixture needs an entry at
    // the position where the checker reports it.
    for (const NameMiss& m : kNameMisses) expected.push_back(m.line);
    // Both runs share one context. The second must not be changed by anything the first left
    // there, such as a missing name that is already known and therefore not reported again.
    for (int run = 0; run < 2; ++run) {
        // Declared inside the loop because Run appends; a list kept across runs would hold every
        // line twice.
        std::vector<std::string> problems;
        EXPECT_EQ(ContentChecker::Run(m_context, Fixture("scenes_check_names"), problems), 1);
        EXPECT_EQ(problems, expected);
    }
}

// ---- hostile content: limits and links ----

TEST_F(ContentCheckerTest, TemplatesThatMultiplyEachOtherAreCountedNotBuilt) {
    // fan1 would make 11111111 objects; the check counts them from the files and builds none
    // of the refused ones.
    std::vector<std::string> expected = {
        "scenes_limits/templates/fan3.json: /objects/0/children/9: the template would make 111111 objects "
        "once the templates in it are expanded, more than 100000; the limit is passed here, so the template "
        "is not loaded"};
    // The figures fit a root with ten children of 11111 objects each: 1 + 9 * 11111 is exactly
    // 100000, which is still allowed, and the child at index 9 brings it to 111111. The refused
    // fan3 is then reported at each of the ten places in fan2 that name it.
    for (int i = 0; i < 10; ++i)
        expected.push_back("scenes_limits/templates/fan2.json: /objects/0/children/" + std::to_string(i) +
                           "/template: template \"templates/fan3.json\" cannot be loaded");
    // A scene over the limit is treated differently from a template: it loses the object that
    // passes the limit and those after it, whereas the template is not loaded at all.
    expected.push_back(
        "scenes_limits/scenes/crowd.json: /objects/0/children/1: the file would make 100003 objects once its "
        "templates are expanded, more than 100000; the limit is passed here, so this object and the ones "
        "after it "
        "are left out");
    std::vector<std::string> problems;
    EXPECT_EQ(ContentChecker::Run(m_context, Fixture("scenes_limits"), problems), 1);
    EXPECT_EQ(problems, expected);
}

// Builds its content at run time, in a folder named "content" with a sibling "outside" that links
// can point to. The problem lines start with "content/" for that reason.
class ContentCheckerFilesTest : public ContentCheckerTest {
protected:
    void SetUp() override {
        ContentCheckerTest::SetUp();
        // The process id and the test name keep tests that run at the same time in separate
        // folders.
        dir = fs::temp_directory_path() / ("velmora_checker_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run with the same process id may have left, since
        // stale files would be checked as content.
        fs::remove_all(dir);
        fs::create_directories(dir / "content" / "scenes");
        fs::create_directories(dir / "outside");
        // An empty object is enough for app.json: none of the lists expected in these tests has a
        // line about it.
        Write("app.json", "{}");
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the fixture picture
    // that one test links to survives.
    void TearDown() override { fs::remove_all(dir); }
    // The parent folder must already exist, because a failed open is not reported here. The
    // temporary stream closes at the end of the statement, so the text is on disk before Run reads
    // it.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / "content" / rel) << text;
    }
    fs::path dir;
};

TEST_F(ContentCheckerFilesTest, FilesNestedAHundredThousandDeepAreOneProblemEach) {
    // Counting from zero, bytes 0 to 255 open levels 1 to 256, and the bracket at byte 256 opens
    // level 257, the first one too deep. That is the position in the expected message.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    fs::create_directories(dir / "content" / "templates");
    // The build list gives a scene's bare name, which stands for scenes/deep.json. Nothing refers
    // to templates/deep.json; it is checked just because it lies in templates.
    Write("build.json", "{\"scenes\": [\"deep\"]}");
    Write("scenes/deep.json", deep);
    Write("templates/deep.json", deep);
    std::vector<std::string> problems;
    EXPECT_EQ(ContentChecker::Run(m_context, dir / "content", problems), 1);
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "content/scenes/deep.json: /: not valid JSON: nested deeper than 256 levels (at byte 256)",
            "content/templates/deep.json: /: not valid JSON: nested deeper than 256 levels (at byte 256)"}));
}

TEST_F(ContentCheckerFilesTest, LinksOutOfTheContentFolderAreProblemsAndNothingBehindThemIsRead) {
    // Whatever the links reach would otherwise be checked as content, and its faults echoed.
    std::ofstream(dir / "outside" / "menu.json") << "root:x:0:0:secret";
    // These two files make a followed folder link visible: neither is valid JSON, so entering
    // templates would add lines of their own to the list.
    std::ofstream(dir / "outside" / "one.json") << "root:x:0:0:secret";
    std::ofstream(dir / "outside" / "two.json") << "root:x:0:0:secret";
    Write("build.json", "{\"scenes\": [\"menu\"]}");
    fs::create_symlink(dir / "outside" / "menu.json", dir / "content" / "scenes" / "menu.json");
    // Here the templates folder itself is the link, so the problem is reported once for the
    // folder, without a path into a file.
    fs::create_directory_symlink(dir / "outside", dir / "content" / "templates");
    std::vector<std::string> problems;
    EXPECT_EQ(ContentChecker::Run(m_context, dir / "content", problems), 1);
    // The linked scene is reported at its own file, and build.json gets no extra line saying that
    // the scene is missing.
    EXPECT_EQ(problems,
              (std::vector<std::string>{"content/scenes/menu.json: /: leads outside the content folder",
                                        "content/templates: leads outside the content folder"}));
}

TEST_F(ContentCheckerFilesTest, NamesThatLinkOutOfTheContentFolderNameNothing) {
    // A picture and a sound recipe that exist only behind links: neither is content.
    fs::create_directories(dir / "content" / "art");
    fs::create_directories(dir / "content" / "audio");
    // The link leads to a picture in the good fixture folder, so the expected problem is about
    // where the file lies and not about its format.
    fs::create_symlink(Fixture("scenes_check_good") / "art" / "star.png",
                       dir / "content" / "art" / "star.png");
    std::ofstream(dir / "outside" / "chime.sfx") << "tone 440";
    // A recipe inside the content would add the hint "the build makes it from" to the problem, as
    // kNameMisses shows. The expected line has no such hint, so the linked recipe counts as
    // absent.
    fs::create_symlink(dir / "outside" / "chime.sfx", dir / "content" / "audio" / "chime.sfx");
    Write("build.json", "{\"scenes\": [\"menu\"]}");
    // Star and Chime are children 0 and 1 of the only root object, which gives the two paths in
    // the expected lines.
    Write("scenes/menu.json",
          "{\"format\": \"velmora-scene/1\", \"objects\": [{\"name\": \"Canvas\", \"children\": ["
          "{\"name\": \"Star\", \"behaviours\": [{\"type\": \"Image\", \"sprite\": \"art/star\"}]},"
          "{\"name\": \"Chime\", \"behaviours\": [{\"type\": \"AudioSource\", \"clip\": "
          "\"audio/chime\"}]}]}]}");
    std::vector<std::string> problems;
    EXPECT_EQ(ContentChecker::Run(m_context, dir / "content", problems), 1);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "content/scenes/menu.json: /objects/0/children/0/behaviours/0/sprite: sprite "
                  "\"art/star\": art/star.png leads outside the content folder",
                  "content/scenes/menu.json: /objects/0/children/1/behaviours/0/clip: no sound clip "
                  "\"audio/chime\" (no .wav or .ogg file)"}));
}

TEST_F(ContentCheckerTest, AMissingFolderIsOneProblem) {
    std::vector<std::string> problems;
    EXPECT_EQ(ContentChecker::Run(m_context, Fixture("scenes_nowhere"), problems), 1);
    // An ASSERT, not an EXPECT: it ends the test when the list is empty, before problems[0] is
    // read.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].ends_with("scenes_nowhere: no such content folder")) << problems[0];
}

}  // namespace
}  // namespace Velmora::Platform
