// The game controller's start, save and leave steps, run on fixture scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/IComponentController.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/FileText.h"

using namespace Velmora;
using namespace Velmora::Pretend;

namespace {

// Records when it hears the scene being left, and what the saved file held at that moment.
class ExitWatcher : public IComponentController {
public:
    // The world is kept by reference and must outlive the watcher. The file path is this object's
    // own copy, so the caller's may go at once.
    ExitWatcher(Platform::World& world, std::filesystem::path file) : m_world(world), m_file(std::move(file)) {}
    void BeginInteraction(PtdObject&) override {}
    void ProcessInteraction(PtdObject&) override {}
    void RetainComponent(IComponent&) override {}
    void OnProcessedComponent(IComponent&) override {}
    void UpdateController(float) override {}
    void OnStartGame() override { ++started; }
    // Both facts are taken down inside the callback. Once ToScene has returned, the file is
    // written and the load is pending whichever came first, so the order could no longer be told.
    void OnExitGame() override {
        ++exited;
        savedAtExit = Velmora::Testing::ReadText(m_file);
        loadPendingAtExit = m_world.Scenes().HasPendingLoad();
    }
    int started = 0, exited = 0;
    std::string savedAtExit;
    // Starts as true, so a watcher that is never told of the exit fails the EXPECT_FALSE on it
    // instead of passing by default.
    bool loadPendingAtExit = true;

private:
    Platform::World& m_world;
    std::filesystem::path m_file;
};

class GameControllerTest : public ::testing::Test {
protected:
    // The types are registered and the data folder is set before any test loads a scene, since
    // loading and saving depend on them.
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_world.Context().Types());
        Velmora::RegisterFrameworkTypes(m_world.Context().Types());
        // Process id and test name keep apart tests that run at the same time in separate
        // processes.
        m_dir = std::filesystem::temp_directory_path() / ("velmora-gc-" + std::to_string(::getpid()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run under the same process id may have left, so no test reads a
        // stale save.
        std::filesystem::remove_all(m_dir);
        m_world.Context().Environment().SetDataFolder(m_dir);
        ASSERT_TRUE(m_world.Scenes().SetContentFolder(std::string(VELMORA_FIXTURES_DIR) + "/spine_e2e"));
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    // Looks the controller up afresh on each call, because a scene change replaces the object. The
    // result of FindByPath is used unchecked, so a scene with a "Game" object must be loaded
    // first.
    PtdGameController* Controller() { return m_world.FindByPath("Game")->GetBehaviour<PtdGameController>(); }

    std::filesystem::path m_dir;
    Platform::World m_world;
};

TEST_F(GameControllerTest, ADuplicateObjectIdIsReportedOnceAndLeftOut) {
    // Capturing starts before the load, so the message is counted whether it comes while the scene
    // is loaded or in its first step.
    Platform::LogCapture log;
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow("duplicates"));
    m_world.Step(0.016f);
    EXPECT_EQ(log.CountContaining("ptd object with game object name = Twin already exists"), 1);
    PtdGameController* gc = Controller();
    ASSERT_EQ(gc->Objects().size(), 1u);
    EXPECT_EQ(gc->GetObjectById("Twin")->Object().Path(), "Canvas/Main/Twin") << "the first in hierarchy order wins";
    EXPECT_EQ(gc->GetObjectById("twin"), nullptr) << "object ids are exact";
    // The duplicate has to stay out of the save list as well, or two records would be written
    // under one id.
    EXPECT_EQ(gc->SaveableObjects().size(), 1u);
}

TEST_F(GameControllerTest, ToSceneSavesThenTellsTheControllersThenAsksForTheScene) {
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow("kitchen"));
    m_world.Step(0.016f);
    PtdGameController* gc = Controller();
    auto watcher = std::make_unique<ExitWatcher>(m_world, m_dir / "ptddata.txt");
    // Ownership moves to the controller below, so the plain pointer is taken first. It is read
    // only before the Step that brings in the next scene.
    ExitWatcher* w = watcher.get();
    gc->AddController(std::move(watcher));
    // -77.9 tells the ways of making an int apart: cutting off the fraction gives -77, while
    // rounding or flooring gives -78.
    m_world.FindByPath("Canvas/Main/Cookie")->Rect().SetAnchoredPosition({-77.9f, 12.2f});

    gc->ToScene("kitchen_again");
    EXPECT_EQ(w->exited, 1);
    EXPECT_FALSE(w->loadPendingAtExit) << "the load is asked for last";
    Platform::Json saved;
    ASSERT_TRUE(Platform::JsonText::Parse(w->savedAtExit, saved)) << w->savedAtExit;
    bool sawX = false;
    // Looks in the text caught during the exit, not in the file as it is now. If the record or its
    // x is missing, sawX stays false and the test fails just as for a wrong value.
    for (const auto& rec : saved["m_sceneData"][0]["m_saveables"])
        for (const auto& kv : rec["kv"])
            if (rec["id"] == "Cookie" && kv["k"] == "x") sawX = kv["v"] == "-77";  // truncated toward zero
    EXPECT_TRUE(sawX) << "saved before the controllers heard of the exit";
    // ToScene only asks for the load; the active scene changes in the Step that follows.
    EXPECT_TRUE(m_world.Scenes().HasPendingLoad());
    m_world.Step(0.016f);
    EXPECT_EQ(m_world.Scenes().ActiveSceneName(), "kitchen_again");
}

using Velmora::Testing::ReadText;

// The stored x of the kitchen's cookie, or "<none>".
std::string StoredCookieX(const std::string& text) {
    // Text that does not parse and text without the cookie give different markers, so a failed
    // comparison shows which of the two happened.
    Platform::Json saved;
    if (!Platform::JsonText::Parse(text, saved)) return "<unreadable>";
    // The first match in file order wins. If a save added a second record instead of replacing the
    // old one, the stale x would be returned and the comparison would fail.
    for (const auto& scene : saved["m_sceneData"])
        for (const auto& rec : scene["m_saveables"])
            for (const auto& kv : rec["kv"])
                if (rec["id"] == "Cookie" && kv["k"] == "x") return kv["v"].get<std::string>();
    return "<none>";
}

struct LeaveCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    Platform::AppLeave why;
};
// gtest finds this by argument-dependent lookup and prints the name in its messages; without it
// the case would appear as raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class GameControllerLeaveTest : public GameControllerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(GameControllerLeaveTest, LeavingTheAppSavesAsLeavingTheSceneWouldButStaysInTheScene) {
    const std::filesystem::path file = m_dir / "ptddata.txt";
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow("kitchen"));
    // Before the scene has started there is nothing of it to save.
    m_world.NotifyAppLeave(GetParam().why);
    EXPECT_EQ(StoredCookieX(ReadText(file)), "<none>");

    m_world.Step(0.016f);
    PtdGameController* gc = Controller();
    auto watcher = std::make_unique<ExitWatcher>(m_world, file);
    ExitWatcher* w = watcher.get();
    gc->AddController(std::move(watcher));
    m_world.FindByPath("Canvas/Main/Cookie")->Rect().SetAnchoredPosition({-77.9f, 12.2f});
    m_world.NotifyAppLeave(GetParam().why);
    const std::string first = ReadText(file);
    EXPECT_EQ(StoredCookieX(first), "-77");
    EXPECT_EQ(w->exited, 0) << "the scene is not left";
    EXPECT_FALSE(m_world.Scenes().HasPendingLoad());

    // Told again at once (a focus loss on the way to the background): the same file, one
    // record per saveable object.
    m_world.NotifyAppLeave(GetParam().why);
    // Comparing the whole text also catches a record or scene entry added a second time, which a
    // look at the cookie's x alone would miss.
    EXPECT_EQ(ReadText(file), first);
    Platform::Json saved;
    ASSERT_TRUE(Platform::JsonText::Parse(first, saved));
    EXPECT_EQ(saved["m_sceneData"][0]["m_saveables"].size(), gc->SaveableObjects().size());

    // Nothing is written again while the play goes on.
    std::filesystem::remove(file);
    // With the file removed, any write during these 20 frames would bring it back and show in the
    // check below.
    for (int i = 0; i < 20; ++i) m_world.Step(0.016f);
    EXPECT_FALSE(std::filesystem::exists(file));
}

INSTANTIATE_TEST_SUITE_P(EveryWay, GameControllerLeaveTest,
                         ::testing::Values(LeaveCase{"Quit", Platform::AppLeave::Quit},
                                           LeaveCase{"Background", Platform::AppLeave::Background},
                                           LeaveCase{"FocusLost", Platform::AppLeave::FocusLost}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// A topping dragged or tweened far off the screen is saved at the edge of the int range, on its
// side, never wrapped round to the other end; a position that is no number at all saves as 0.
TEST_F(GameControllerTest, APositionBeyondTheIntRangeIsSavedAtItsEdge) {
    struct Case {
        float x;
        const char* saved;
    };
    // Converting a float outside the int range is undefined behaviour in C++, so these values have
    // to be limited before the conversion. Near 2^31 floats are 128 apart: 2147483520 is 2^31 -
    // 128, and the next one up no longer fits. -2^31 is itself a valid int, so it is kept as it
    // is.
    const Case cases[] = {
        {1e10f, "2147483647"},
        {-1e10f, "-2147483648"},
        {std::numeric_limits<float>::infinity(), "2147483647"},
        {-std::numeric_limits<float>::infinity(), "-2147483648"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {2147483520.0f, "2147483520"},  // the largest float below 2^31 still fits
        {-2147483648.0f, "-2147483648"},
        {-77.9f, "-77"},
    };
    ASSERT_TRUE(m_world.Scenes().LoadSceneNow("kitchen"));
    m_world.Step(0.016f);
    // All cases share one running scene, so each Save must also replace the x of the case before
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        m_world.FindByPath("Canvas/Main/Cookie")->Rect().SetAnchoredPosition({c.x, 0.0f});
        Controller()->Save();
        EXPECT_EQ(StoredCookieX(ReadText(m_dir / "ptddata.txt")), c.saved);
    }
}

}  // namespace
