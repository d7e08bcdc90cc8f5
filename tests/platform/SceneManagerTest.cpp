/*
 * Checks how a world's scene manager reads a content folder, swaps scenes and copies templates.
 * The first fixture registers a probe behaviour and sets the content folder before each test; the
 * probe's hooks and a scene-loaded listener write to one shared event list, so a test can compare
 * the exact order of destroying, awakening and notifying. LoadScene only records a request that
 * World::Step carries out at the end of the frame, while LoadSceneNow swaps inside the call. The
 * second fixture writes its own build list and settings to a temporary folder and calls the static
 * readers without a world.
 */
#include "platform/SceneManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AppSettings.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

namespace fs = std::filesystem;

// Global because the probes are built from scene data by type name, which leaves a test no point
// at which to hand them a list of its own. The fixture clears it before and after each test so
// that entries do not leak into the next one.
std::vector<std::string> g_events;

// Records its hooks so tests can see the order of a scene change.
class ManagerProbe : public Behaviour {
public:
    std::string m_tag;
    // Offers the tag to a visitor under its field name. No test sets a tag by hand, so values such
    // as "menu" in the expected events reach the probe from the scene and template data.
    template <class V>
    void Fields(V& v) {
        v("m_tag", m_tag);
    }
    void Awake() override { g_events.push_back("awake:" + m_tag); }
    void Update(float) override { g_events.push_back("update:" + m_tag); }
    void OnDestroy() override { g_events.push_back("destroy:" + m_tag); }
};

// Keeps root order and repeated names, so a comparison also shows where a surviving root stands
// and whether two roots share a name.
std::vector<std::string> RootNames(const World& world) {
    std::vector<std::string> out;
    for (const auto& r : world.Roots()) out.push_back(r->Name());
    return out;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types have to be registered before the first load: scene files name behaviours by type,
        // and an unregistered name is reported as unknown and left out.
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        world.Context().Types().Register<ManagerProbe>("ManagerProbe");
        g_events.clear();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // content folder.
        ASSERT_TRUE(scenes.SetContentFolder(Fixture()));
        // Each load is noted twice: heard holds the bare indices, and g_events shows where the
        // call falls among the probe hooks.
        listener = scenes.AddSceneLoadedListener([this](int index) {
            heard.push_back(index);
            g_events.push_back("loaded:" + std::to_string(index));
        });
    }
    void TearDown() override { g_events.clear(); }

    static fs::path Fixture() { return fs::path(VELMORA_FIXTURES_DIR) / "scenes_manager"; }

    World world;
    // A reference into world, so world must stay declared above it; members are initialised in
    // declaration order.
    SceneManager& scenes = world.Scenes();
    std::vector<int> heard;
    // Id of the fixture's own listener, kept so that a test can remove it.
    int listener = 0;
};

TEST_F(SceneManagerTest, SetContentFolderReadsTheBuildListAndTheAppSettings) {
    // The list is read without opening the scenes it names: "broken" and "ghost" are listed here
    // with no problem reported, and their faults show only when they are loaded.
    EXPECT_EQ(scenes.BuildList(), (std::vector<std::string>{"menu", "play", "broken", "ghost"}));
    EXPECT_EQ(scenes.Settings().title, "Manager fixture");
    EXPECT_EQ(scenes.Settings().windowSize, (Vector2{360, 640}));
    EXPECT_EQ(scenes.Settings().referenceResolution, (Vector2{720, 1280}));
    EXPECT_FLOAT_EQ(scenes.Settings().dragThreshold, 24.0f);
    // The threshold must also reach the pointer input, and the folder below must also reach the
    // sprite catalog; the manager passes both on.
    EXPECT_FLOAT_EQ(world.Pointers().DragThreshold(), 24.0f);
    EXPECT_EQ(world.Context().Sprites().ContentFolder(), Fixture());
    EXPECT_EQ(scenes.ContentFolder(), Fixture());
    EXPECT_TRUE(scenes.TakeProblems().empty());

    // Names compare exactly.
    EXPECT_EQ(scenes.BuildIndexOf("menu"), 0);
    EXPECT_EQ(scenes.BuildIndexOf("broken"), 2);
    EXPECT_EQ(scenes.BuildIndexOf("Menu"), -1);
    EXPECT_EQ(scenes.BuildIndexOf("men"), -1);
    EXPECT_EQ(scenes.BuildIndexOf(""), -1);
    // Setting the folder starts no scene, and -1 stands for none.
    EXPECT_EQ(scenes.ActiveSceneIndex(), -1);
}

TEST_F(SceneManagerTest, AMissingContentFolderIsRefusedWithItsProblems) {
    LogCapture log;
    // A fresh world, because the fixture's own already has a content folder with a filled build
    // list.
    World other;
    EXPECT_FALSE(other.Scenes().SetContentFolder(fs::path(VELMORA_FIXTURES_DIR) / "scenes_none"));
    std::vector<std::string> problems = other.Scenes().TakeProblems();
    // A missing build list does not stop the settings from being tried, so both files are
    // reported. Each text holds the folder name and file, then the place inside the file, which is
    // "/" when the file as a whole is at fault.
    EXPECT_EQ(problems, (std::vector<std::string>{"scenes_none/build.json: /: file not found",
                                                  "scenes_none/app.json: /: file not found"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(other.Scenes().BuildList().empty());
    // With an empty build list even index 0 is out of range.
    EXPECT_FALSE(other.Scenes().LoadSceneNow(0));
}

TEST_F(SceneManagerTest, LoadSceneNowBuildsAwakensAndNotifiesWithTheBuildIndex) {
    ASSERT_TRUE(scenes.LoadSceneNow(0));
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Menu", "Backdrop"}));
    EXPECT_TRUE(world.FindRoot("Menu")->IsLive());
    EXPECT_TRUE(world.FindByPath("Backdrop/Deco")->IsLive());
    EXPECT_EQ(scenes.ActiveSceneIndex(), 0);
    EXPECT_EQ(scenes.ActiveSceneName(), "menu");
    // The listener comes after every Awake of the new scene, so it can count on finding awakened
    // objects.
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake:menu", "awake:backdrop", "loaded:0"}));
    // Braces make this a list with the single element 0, not an empty vector of size 0.
    EXPECT_EQ(heard, std::vector<int>{0});
}

TEST_F(SceneManagerTest, LoadSceneByNameWaitsForTheEndOfTheFrame) {
    ASSERT_TRUE(scenes.LoadSceneNow("menu"));
    // Drops what the first load recorded, so the lists below hold only the deferred change.
    g_events.clear();
    heard.clear();

    // True means that the request was accepted, not that the scene is loaded; roots, active name
    // and listeners stay as they were until the step.
    ASSERT_TRUE(scenes.LoadScene("play"));
    EXPECT_TRUE(scenes.HasPendingLoad());
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Menu", "Backdrop"}));
    EXPECT_EQ(scenes.ActiveSceneName(), "menu");
    EXPECT_TRUE(heard.empty());

    world.Step(0.1f);
    // The old scene still updates in this frame; the change comes after it.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"update:menu", "update:backdrop", "destroy:menu", "destroy:backdrop",
                                        "awake:play", "awake:piece", "loaded:1"}));
    EXPECT_FALSE(scenes.HasPendingLoad());
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Play"}));
    EXPECT_EQ(scenes.ActiveSceneIndex(), 1);
    EXPECT_EQ(scenes.ActiveSceneName(), "play");
    EXPECT_EQ(heard, std::vector<int>{1});
    SceneObject* piece = world.FindByPath("Play/Piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Rect().AnchoredPosition(), (Vector2{40, 0}));
    EXPECT_NE(piece->FindChild("Dot"), nullptr);

    // The request is used up by the first step, so a second step must not load the scene again.
    world.Step(0.1f);
    EXPECT_EQ(heard, std::vector<int>{1});
}

TEST_F(SceneManagerTest, LoadSceneByIndexLoadsTheRestOfAFaultySceneAndLogsEachProblemOnce) {
    LogCapture log;
    // Accepted because index 2 is in the build list; the fault inside the file comes to light only
    // when the step reads it.
    ASSERT_TRUE(scenes.LoadScene(2));
    EXPECT_TRUE(heard.empty());
    world.Step(0.1f);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(scenes.ActiveSceneName(), "broken");
    const std::string problem =
        "scenes_manager/scenes/broken.json: /objects/0/behaviours/0/type: unknown type \"Nope\"";
    // The same text goes to the log and to the problem list, once to each.
    EXPECT_EQ(log.CountContaining(problem), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(scenes.TakeProblems(), std::vector<std::string>{problem});
    // Taking the problems also empties the list.
    EXPECT_TRUE(scenes.TakeProblems().empty());
    SceneObject* broken = world.FindRoot("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_NE(broken->GetBehaviour<ManagerProbe>(), nullptr);
    // Only the behaviour of unknown type is dropped; the probe on the same object and the child
    // "Ok" are still built.
    EXPECT_EQ(broken->Behaviours().size(), 1u);
    EXPECT_NE(broken->FindChild("Ok"), nullptr);
}

TEST_F(SceneManagerTest, AnObjectMarkedToSurviveOutlivesTheSceneWhileOthersGo) {
    ASSERT_TRUE(scenes.LoadSceneNow(0));
    SceneObject* menu = world.FindRoot("Menu");
    ASSERT_NE(menu, nullptr);
    menu->MarkSurviveSceneLoad();
    // Handles can be tested after their target is gone, which a raw pointer does not allow. They
    // turn false when the object or behaviour is destroyed.
    Handle<SceneObject> keptHandle(menu);
    Handle<SceneObject> backdrop(world.FindRoot("Backdrop"));
    Handle<SceneObject> deco(world.FindByPath("Backdrop/Deco"));
    Handle<ManagerProbe> backdropProbe(backdrop->GetBehaviour<ManagerProbe>());
    ASSERT_TRUE(backdrop && deco && backdropProbe);
    g_events.clear();

    ASSERT_TRUE(scenes.LoadScene(1));
    world.Step(0.1f);
    EXPECT_EQ(keptHandle.Get(), menu);
    EXPECT_FALSE(backdrop);
    EXPECT_FALSE(deco);
    EXPECT_FALSE(backdropProbe);
    // The survivor keeps its place ahead of the new scene's roots.
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Menu", "Play"}));
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "destroy:menu"), 0);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "destroy:backdrop"), 1);

    // It survives the next load too.
    ASSERT_TRUE(scenes.LoadSceneNow(0));
    // Loading the menu scene again builds its own "Menu" beside the survivor, as equal names are
    // not merged. FindRoot returns the first match, which is the survivor.
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Menu", "Menu", "Backdrop"}));
    EXPECT_EQ(world.FindRoot("Menu"), menu);
}

TEST_F(SceneManagerTest, RequestsForScenesNotInTheBuildListAreRefused) {
    LogCapture log;
    ASSERT_TRUE(scenes.LoadSceneNow(0));
    heard.clear();
    // The build list has four entries, so 0 to 3 are valid and 4 is the first index past the end.
    for (int index : {-1, 4, 100}) EXPECT_FALSE(scenes.LoadScene(index)) << index;
    for (const char* name : {"Menu", "nope", ""})
        EXPECT_FALSE(scenes.LoadScene(std::string_view(name))) << name;
    EXPECT_FALSE(scenes.HasPendingLoad());
    // Three indices and three names, with one error for each refusal.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);

    // Listed, but its file is missing: the running scene stays.
    EXPECT_FALSE(scenes.LoadSceneNow("ghost"));
    EXPECT_EQ(scenes.TakeProblems(),
              std::vector<std::string>{"scenes_manager/scenes/ghost.json: /: file not found"});
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Menu", "Backdrop"}));
    EXPECT_EQ(scenes.ActiveSceneName(), "menu");
    EXPECT_TRUE(heard.empty());
}

// There is room for one pending request. The one for index 1 is replaced by "menu", so the step
// makes a single load and a single notification, with index 0.
TEST_F(SceneManagerTest, TheLatestDeferredRequestWins) {
    ASSERT_TRUE(scenes.LoadScene(1));
    ASSERT_TRUE(scenes.LoadScene("menu"));
    world.Step(0.1f);
    EXPECT_EQ(heard, std::vector<int>{0});
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Menu", "Backdrop"}));
}

TEST_F(SceneManagerTest, ListenersCanBeRemovedEvenWhileTheyAreCalled) {
    std::vector<int> selfRemoving;
    int id = 0;
    // Captures id by reference because its value is known only after this call returns; a copy
    // would hold 0 and remove the wrong entry.
    id = scenes.AddSceneLoadedListener([&](int index) {
        selfRemoving.push_back(index);
        scenes.RemoveSceneLoadedListener(id);
    });
    ASSERT_TRUE(scenes.LoadSceneNow(0));
    ASSERT_TRUE(scenes.LoadSceneNow(1));
    EXPECT_EQ(selfRemoving, std::vector<int>{0});
    // A listener that removes itself during the call must not make the manager skip or lose the
    // others.
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));

    scenes.RemoveSceneLoadedListener(listener);
    ASSERT_TRUE(scenes.LoadSceneNow(0));
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
}

TEST_F(SceneManagerTest, InstantiateTemplateMakesLiveCopiesOfACachedPrototype) {
    ASSERT_TRUE(scenes.LoadSceneNow(1));
    const SceneObject* prototype = scenes.TemplatePrototype("templates/piece.json");
    ASSERT_NE(prototype, nullptr);
    // The second request returns the same object, so the file is turned into a prototype once.
    EXPECT_EQ(scenes.TemplatePrototype("templates/piece.json"), prototype);
    EXPECT_FALSE(prototype->IsLive());
    EXPECT_FALSE(prototype->GetBehaviour<ManagerProbe>()->HasAwoken());
    // The loaded scene holds a piece of its own that has already awoken; clearing leaves only the
    // copy's event for the check below.
    g_events.clear();

    SceneObject* play = world.FindRoot("Play");
    SceneObject* copy = scenes.InstantiateTemplate(ObjectTemplate{"templates/piece.json"}, play);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, prototype);
    EXPECT_TRUE(copy->IsLive());
    EXPECT_EQ(copy->Parent(), play);
    EXPECT_EQ(copy->Name(), "Piece");
    EXPECT_NE(copy->FindChild("Dot"), nullptr);
    EXPECT_EQ(g_events, std::vector<std::string>{"awake:piece"});
    // One piece from the scene file and one copy.
    EXPECT_EQ(play->ChildCount(), 2u);

    // Without a parent the copy becomes a root, placed after the existing ones.
    SceneObject* root = scenes.InstantiateTemplate(ObjectTemplate{"templates/piece.json"});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Play", "Piece"}));
}

TEST_F(SceneManagerTest, InstantiatingAMissingTemplateGivesNoneAndOneErrorEachTime) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Declared inside the loop so that each attempt is counted from zero. The second failure
        // must be logged like the first, not hidden by a remembered result.
        LogCapture log;
        EXPECT_EQ(scenes.InstantiateTemplate(ObjectTemplate{"templates/none.json"}), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << attempt;
        EXPECT_EQ(log.CountContaining("templates/none.json"), 1) << attempt;
    }
    EXPECT_EQ(scenes.TemplatePrototype("templates/none.json"), nullptr);
    EXPECT_TRUE(world.Roots().empty());
}

// ---- content files from outside: build list and app settings ----

class SceneManagerFilesTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time out of each other's
    // folders, and remove_all clears what an earlier run may have left under the same name.
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain '/', which would otherwise split the folder name
        // into nested folders.
        std::replace(test.begin(), test.end(), '/', '_');
        dir = fs::temp_directory_path() / ("velmora_manager_" + std::to_string(::getpid()) + "_" + test);
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        fs::create_directories(dir / "outside");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // reader can open it at once. An existing file is replaced.
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    fs::path Content() const { return dir / "content"; }
    fs::path dir;
};

// The size matters: comparing each name with all earlier ones would take about 200000 * 200000 /
// 2, or 20 billion, comparisons.
TEST_F(SceneManagerFilesTest, ALargeBuildListIsReadWholeWithEveryDuplicateFound) {
    // 200000 scenes, then three that repeat earlier ones: once exactly, once in other letters.
    constexpr int kScenes = 200000;
    std::string list = "{\"scenes\": [";
    for (int i = 0; i < kScenes; ++i) list += (i ? ",\"scene" : "\"scene") + std::to_string(i) + "\"";
    list += ",\"scene7\",\"Scene123456\",\"fresh\",\"SCENE199999\"]}";
    Write(Content() / "build.json", list);
    std::vector<std::string> scenes;
    std::vector<std::string> errors;
    // Duplicates are reported but do not fail the read.
    ASSERT_TRUE(SceneManager::ReadBuildList(Content(), scenes, errors));
    // An exact repeat gets the short text; one that differs in letter case also names the earlier
    // entry and its position. "fresh" at 200002 is new, so the reported positions jump from 200001
    // to 200003.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "content/build.json: /scenes/200000: scene \"scene7\" is listed twice",
                          "content/build.json: /scenes/200001: scene \"Scene123456\" is listed twice (as "
                          "\"scene123456\" at /scenes/123456; letter case does not tell scenes apart)",
                          "content/build.json: /scenes/200003: scene \"SCENE199999\" is listed twice (as "
                          "\"scene199999\" at /scenes/199999; letter case does not tell scenes apart)"}));
    ASSERT_EQ(scenes.size(), static_cast<std::size_t>(kScenes) + 4);
    EXPECT_EQ(scenes[0], "scene0");
    EXPECT_EQ(scenes[kScenes - 1], "scene199999");
    // Duplicates keep their places, as empty names, so the indices after them stay right.
    EXPECT_EQ(scenes[kScenes], "");
    EXPECT_EQ(scenes[kScenes + 1], "");
    EXPECT_EQ(scenes[kScenes + 2], "fresh");
    EXPECT_EQ(scenes[kScenes + 3], "");
}

TEST_F(SceneManagerFilesTest, BuildListAndAppSettingsThatLinkOutAreNotRead) {
    // Both targets exist and hold well-formed content, so the refusal can only come from where the
    // links lead.
    Write(dir / "outside" / "build.json", "{\"scenes\": [\"menu\"]}");
    Write(dir / "outside" / "app.json", "{\"title\": \"Not ours\"}");
    fs::create_symlink(dir / "outside" / "build.json", Content() / "build.json");
    fs::create_symlink(dir / "outside" / "app.json", Content() / "app.json");
    std::vector<std::string> scenes;
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneManager::ReadBuildList(Content(), scenes, errors));
    AppSettings settings;
    EXPECT_FALSE(SceneManager::ReadAppSettings(Content(), settings, errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"content/build.json: /: leads outside the content folder",
                                                "content/app.json: /: leads outside the content folder"}));
    EXPECT_TRUE(scenes.empty());
    // A refused file leaves the settings at their defaults.
    EXPECT_EQ(settings.title, "Treatworks");
}

TEST_F(SceneManagerFilesTest, AScreenSizePastTheLimitIsAnErrorAndTheDefaultStays) {
    // The reference resolution is the size of the headless picture: 100000 x 100000 would be 40 GB.
    Write(Content() / "app.json",
          "{\"title\": \"Big\", \"windowSize\": [0, 640], \"referenceResolution\": [100000, 100000]}");
    AppSettings settings;
    std::vector<std::string> errors;
    // A bad size costs only that setting: the read succeeds and the valid title is taken.
    EXPECT_TRUE(SceneManager::ReadAppSettings(Content(), settings, errors));
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{
            "content/app.json: /windowSize: 0 x 640 is no screen size: each side must be from 1 to 8192 "
            "pixels; 540 x 960 is used",
            "content/app.json: /referenceResolution: 100000 x 100000 is no screen size: each side must be "
            "from 1 to 8192 pixels; 1080 x 1920 is used"}));
    EXPECT_EQ(settings.title, "Big");
    // The pair is replaced as a whole. The height 640 was in range, but the width 0 brings back
    // both default sides.
    EXPECT_EQ(settings.windowSize, (Vector2{540, 960}));
    EXPECT_EQ(settings.referenceResolution, (Vector2{1080, 1920}));

    // The limit itself is a size.
    Write(Content() / "app.json", "{\"windowSize\": [1, 8192], \"referenceResolution\": [8192, 8192]}");
    // The readers append to the list, so errors from the first read would still be in it.
    errors.clear();
    EXPECT_TRUE(SceneManager::ReadAppSettings(Content(), settings, errors));
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    EXPECT_EQ(settings.referenceResolution, (Vector2{8192, 8192}));
}

}  // namespace
}  // namespace Velmora::Platform
