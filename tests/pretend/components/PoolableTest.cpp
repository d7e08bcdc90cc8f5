// PtdPoolable in a small play scene built in code: items handed out in list order, taken back
// where they came from once a real destroyer has swallowed them, the saved releases read back;
// and through the real binary with its ptddata.txt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Log.h"
#include "pretend/PtdDestroyer.h"
#include "pretend/components/PtdPoolable.h"
#include "pretend/controllers/PlayScene.h"
#include "support/CommandRun.h"
#include "support/FileText.h"
#include "support/RunOutput.h"
#include "util/LayoutRectExt.h"

namespace Velmora::Pretend {
namespace {

using Platform::SceneObject;
using Platform::Vector2;
using Testing::EventRecorder;
using Testing::PlayScene;
using Testing::Trigger;

// The request filter the jar listens for: sender "hand", event "ev_give", heard as Global because
// it comes from another object. Ask() broadcasts exactly this pair, so the two strings must be
// changed in both places.
PoolableEv Give() {
    PoolableEv f;
    f.m_type = EventScope::Global;
    f.m_senderId = "hand";
    f.m_eventId = "ev_give";
    return f;
}

// Looks up the PtdObject already on o, so o must carry one before this is called. The release
// event is sent in the name of "jar", which is what lets JarEvents() pick it up.
PoolItemData Item(SceneObject* o, const std::string& releaseEv) {
    PoolItemData item;
    item.m_item.Reset(o->GetBehaviour<PtdObject>());
    item.m_onReleaseEv = BaseSenderEv("jar", releaseEv);
    return item;
}

// Three cookies on a shelf object (so the shelf is their parent object), a jar that hands
// them out when the hand asks, a bin that swallows what is dropped on it.
struct PoolScene {
    // Builds the scene but does not start it, so a test can still change the pool's fields or add
    // the bin before it calls scene.Start().
    PoolScene() {
        shelf = scene.Object("Shelf", {-300, 500}, {400, 200});
        for (int i = 0; i < 3; ++i) {
            // Positions are relative to the shelf: x is -100, 0 and 100 for cookies 0 to 2. The
            // swallow test expects Cookie0 back at exactly {-100, 0}.
            cookies.push_back(
                scene.Object("Cookie" + std::to_string(i), {-100.0f + 100.0f * i, 0}, {80, 80}, shelf));
            // A rotation other than zero, so that putting it back can be told apart from merely
            // resetting it.
            LayoutRectExt::SetRotation(cookies.back()->Rect(), 30.0f);
        }
        // Only Cookie0 gets a collider, so it is the one cookie a test can drop on the bin. Its
        // trigger event ev_binned is what the destroyer from AddBin() waits for.
        scene.Collider(cookies[0], "cookie", {Trigger("cookie", "bin", "ev_binned")});
        jar = scene.Object("Jar", {300, 500}, {200, 200});
        pool = jar->AddBehaviour<PtdPoolable>();
        pool->m_poolEvs = {Give()};
        // The number in the release event matches the place in the list, so the events heard also
        // show which item went out.
        for (int i = 0; i < 3; ++i) pool->m_items.push_back(Item(cookies[i], "ev_out" + std::to_string(i)));
        pool->m_hasRetainEv = true;
        pool->m_retainEv = PoolableSenderEv("jar", "ev_back");
        pool->m_hasRunOutEv = true;
        pool->m_runOutEv = PoolableSenderEv("jar", "ev_empty");
        // Hand plays two parts: it sends the requests, and its record of heard events is what
        // JarEvents() reads.
        hand = scene.Object("Hand", {-400, 800}, {10, 10})->AddBehaviour<EventRecorder>();
    }
    // Optional, as only the swallow test needs a destroyer. It is called before scene.Start(),
    // like the other changes to the scene.
    void AddBin() {
        bin = scene.Object("Bin", {300, -400}, {200, 200});
        scene.Collider(bin, "bin");
        DestroyerEv swallow;
        swallow.m_type = EventScope::Global;
        swallow.m_eventId = "ev_binned";
        swallow.m_compareSenderType = ComparisonType::Contain;
        // Sent under the name "bin", which JarEvents() lets through too, so a test can check that
        // the swallowing ends before the jar takes the item back.
        swallow.m_onDestroyedEv = BaseSenderEv("bin", "ev_gone");
        bin->AddBehaviour<PtdDestroyer>()->m_destroyEvs = {swallow};
    }
    // Broadcasts without running a frame in between. Tests read Shown() straight afterwards, so
    // they rely on the pool answering within the broadcast itself.
    void Ask(int times = 1) {
        for (int i = 0; i < times; ++i) hand->BroadcastEvent(BaseSenderEv("hand", "ev_give"));
    }
    // What the jar said, in order.
    std::string JarEvents() const {
        // Keeps events from the jar and the bin, joined by single spaces in the order heard. No
        // event gives an empty string, which tests use to check for silence.
        std::string out;
        for (const auto& h : hand->heard)
            if (h.senderId == "jar" || h.senderId == "bin") out += (out.empty() ? "" : " ") + h.eventId;
        return out;
    }
    // One digit per cookie in list order: "010" means that only Cookie1 is active. It reads each
    // cookie's own flag, so the state of the shelf plays no part.
    std::string Shown() const {
        std::string out;
        for (SceneObject* c : cookies) out += c->ActiveSelf() ? '1' : '0';
        return out;
    }
    SaveObjectData& JarData() { return scene.Ptd(jar)->ObjectData(); }
    // The ids recorded as handed out, oldest first. The key repeats once per item, and the
    // end-to-end tests read the same key from the saved file.
    std::vector<std::string> Released() { return JarData().GetStrings("pool_release0"); }

    // The constructor builds everything through this scene. The pointers below are borrowed from
    // it and are never deleted here.
    PlayScene scene;
    SceneObject* shelf = nullptr;
    std::vector<SceneObject*> cookies;
    SceneObject* jar = nullptr;
    // Stays null until AddBin() is called.
    SceneObject* bin = nullptr;
    PtdPoolable* pool = nullptr;
    EventRecorder* hand = nullptr;
};

// PoolScene is a plain struct apart from the test base, so that PoolLoadTest can build one inside
// its own body.
class PoolableTest : public ::testing::Test, public PoolScene {};

TEST_F(PoolableTest, ItemsGoOutInListOrderOncePerRequestThenThePoolRunsOut) {
    scene.Start();
    EXPECT_EQ(Shown(), "000");
    // Five requests for three items: the first three each show one more cookie, the last two
    // change nothing and get ev_empty each.
    const char* shown[] = {"100", "110", "111", "111", "111"};
    for (const char* expected : shown) {
        Ask();
        EXPECT_EQ(Shown(), expected);
    }
    EXPECT_EQ(JarEvents(), "ev_out0 ev_out1 ev_out2 ev_empty ev_empty")
        << "run out: each request with none left";
    // The two requests that found nothing left add no pair to the record.
    EXPECT_EQ(Released(), (std::vector<std::string>{"Cookie0", "Cookie1", "Cookie2"})) << "one pair per item";
}

// The pool's start state: every item shown or hidden; a handed-out item is shown either way
// and goes back to the start state when it is taken back.
struct ShowCase {
    bool showOnStart;
    // The three cookies as Shown() gives them right after the start, and again once the item has
    // been taken back.
    const char* atStart;
};
// Adds only the parameter interface, because PoolableTest already brings in ::testing::Test;
// TestWithParam would bring in a second one.
class PoolShowOnStartTest : public PoolableTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PoolShowOnStartTest, TakenBackItemsReturnToTheStartState) {
    // Must be set before Start(), which is when the pool puts its items into their start state.
    pool->m_showOnStart = GetParam().showOnStart;
    scene.Start();
    EXPECT_EQ(Shown(), GetParam().atStart);
    Ask();
    // Only the first digit is compared, since the other two depend on the case: the whole is "100"
    // when hidden on start and "111" when shown.
    EXPECT_EQ(Shown()[0], '1');
    // Sets the flag directly, without a destroyer, to test the pool's part alone. The frame that
    // follows lets the pool take the item back, which clears the flag and the saved pair.
    scene.Ptd(cookies[0])->SetIsDestroyed(true);
    scene.Frame();
    EXPECT_EQ(Shown(), GetParam().atStart);
    EXPECT_FALSE(scene.Ptd(cookies[0])->IsDestroyed());
    EXPECT_EQ(JarEvents(), "ev_out0 ev_back");
    EXPECT_TRUE(Released().empty());
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ShowCase. Failures
// then show words instead of raw bytes.
void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << (c.showOnStart ? "shown" : "hidden") << " on start";
}

INSTANTIATE_TEST_SUITE_P(StartState, PoolShowOnStartTest,
                         ::testing::Values(ShowCase{false, "000"}, ShowCase{true, "111"}),
                         [](const ::testing::TestParamInfo<ShowCase>& info) {
                             return std::string(info.param.showOnStart ? "ShownOnStart" : "HiddenOnStart");
                         });

TEST_F(PoolableTest, AnItemADestroyerSwallowedIsBackOnItsShelfAndCanGoOutAgain) {
    AddBin();
    scene.Start();
    Ask();
    ASSERT_EQ(Shown(), "100");
    // Dragged off the shelf and dropped over the bin.
    SceneObject* cookie = cookies[0];
    PtdObject* ptd = scene.Ptd(cookie);
    EXPECT_EQ(ptd->Parent(), scene.Ptd(shelf));
    // The scene object and its PtdObject each have a parent link of their own. Both are changed
    // here, and both are checked after the return.
    cookie->SetParent(scene.main, true);
    ptd->SetParent(nullptr);
    LayoutRectExt::SetRotation(cookie->Rect(), 0.0f);
    // Measured about their centres, the bin reaches from y -500 to -300 and the 80 high cookie
    // from -340 to -260, so they overlap.
    cookie->Rect().SetAnchoredPosition({300, -300});
    scene.Drop(cookie);
    // Swallowing takes several frames, so this waits for ev_back. The limit of 60 frames turns a
    // missing event into a failed check below instead of an endless loop.
    for (int i = 0; i < 60 && JarEvents().find("ev_back") == std::string::npos; ++i) scene.Frame();

    EXPECT_EQ(JarEvents(), "ev_out0 ev_gone ev_back") << "swallowed, then taken back once";
    EXPECT_EQ(cookie->Parent(), shelf);
    EXPECT_EQ(cookie->Rect().AnchoredPosition(), (Vector2{-100, 0}));
    EXPECT_FLOAT_EQ(LayoutRectExt::Rotation(cookie->Rect()), 30.0f);
    EXPECT_FLOAT_EQ(cookie->Rect().LocalScale().x, 1.0f) << "the destroyer had shrunk it to nothing";
    EXPECT_FLOAT_EQ(cookie->Rect().LocalScale().y, 1.0f);
    EXPECT_EQ(ptd->Parent(), scene.Ptd(shelf));
    EXPECT_FALSE(ptd->IsDestroyed());
    EXPECT_EQ(Shown(), "000");
    EXPECT_TRUE(Released().empty());

    // More frames after the return would bring out a second ev_back if the item still counted as
    // handed out or destroyed.
    scene.Frames(5);
    EXPECT_EQ(JarEvents(), "ev_out0 ev_gone ev_back") << "taken back only once";
    Ask();
    EXPECT_EQ(Shown(), "100") << "first in the list again";
    // One pair, not two: the pair from the first hand-out was removed when the item came back.
    EXPECT_EQ(Released(), std::vector<std::string>{"Cookie0"});
}

TEST_F(PoolableTest, ADestroyedItemThatWasNotHandedOutStaysAsItIs) {
    scene.Start();
    // No request was made, so Cookie1 is not out. The pool must neither clear its flag nor
    // announce a return.
    scene.Ptd(cookies[1])->SetIsDestroyed(true);
    scene.Frame();
    EXPECT_TRUE(scene.Ptd(cookies[1])->IsDestroyed());
    EXPECT_EQ(JarEvents(), "");
}

// Saved releases read back: the items are out again without events; a saved id that is not a
// pool item waiting to go out is dropped from the record with one warning.
struct LoadCase {
    const char* name;
    std::vector<std::string> saved;
    const char* shown;
    // The ids left in the record after loading, spelled as they were saved: "cookie2" is matched
    // to Cookie2 but not rewritten.
    std::vector<std::string> kept;
    // One for each dropped id, so saved minus kept: Ghost and Cookie0 saved, Cookie0 kept, gives
    // 1.
    int warnings;
};
class PoolLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PoolLoadTest, SavedReleasesAreOutAgain) {
    const LoadCase& c = GetParam();
    PoolScene t;
    // Started first, so the items are already hidden and loading has to show the saved ones again.
    t.scene.Start();
    auto data = std::make_shared<SaveObjectData>("Jar");
    // A pair that is not the pool's, so the pool has to pick out its own key.
    data->AddPair(KVData("x", "300"));
    for (const std::string& id : c.saved) data->AddPair(KVData("pool_release0", id));
    // Capturing begins after the start, so only messages from loading are counted.
    Platform::LogCapture log;
    t.scene.Ptd(t.jar)->OnLoad(data);
    EXPECT_EQ(t.Shown(), c.shown);
    EXPECT_EQ(t.Released(), c.kept);
    // Together with the next check this shows that the warnings are all of the one expected kind.
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), c.warnings);
    EXPECT_EQ(log.CountContaining("Canvas/Main/Jar: PtdPoolable saved a released item "), c.warnings);
    EXPECT_EQ(t.JarEvents(), "") << "nothing is announced on loading";
    t.Ask();
    // A request adds one pair: two kept give 3. The cap of 3 would matter only if all the items
    // were already out.
    EXPECT_EQ(t.Released().size(), std::min<std::size_t>(c.kept.size() + 1, 3))
        << "the next free item goes out";
}

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

// In SavedTwice the first Cookie2 puts the item out. The second then finds it no longer waiting,
// so it is dropped with the same warning as an unknown id.
INSTANTIATE_TEST_SUITE_P(
    Saved, PoolLoadTest,
    ::testing::Values(LoadCase{"One", {"Cookie1"}, "010", {"Cookie1"}, 0},
                      LoadCase{"InAnyLetterCase", {"cookie2", "COOKIE0"}, "101", {"cookie2", "COOKIE0"}, 0},
                      LoadCase{"NotInThePool", {"Ghost", "Cookie0"}, "100", {"Cookie0"}, 1},
                      LoadCase{"SavedTwice", {"Cookie2", "Cookie2"}, "001", {"Cookie2"}, 1},
                      LoadCase{"Nothing", {}, "000", {}, 0}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST_F(PoolableTest, AnItemWithoutObjectAndAnObjectListedTwiceAreLeftOutWithAWarningEach) {
    // Set before Start(), because the pool checks its list then. Item 0 has no object, and item 3
    // repeats the Cookie0 of item 1.
    pool->m_items = {PoolItemData(), Item(cookies[0], "ev_a"), Item(cookies[1], "ev_b"),
                     Item(cookies[0], "ev_c")};
    Platform::LogCapture log;
    scene.Start();
    EXPECT_EQ(log.CountContaining("PtdPoolable"), 2);
    EXPECT_EQ(log.CountContaining("Canvas/Main/Jar: PtdPoolable item 0 names no object (m_item)"), 1);
    EXPECT_EQ(
        log.CountContaining("Canvas/Main/Jar: PtdPoolable lists Canvas/Main/Shelf/Cookie0 again at item 3"),
        1);
    Ask(3);
    // Only two usable items are left, so the third request runs out. The first entry for Cookie0
    // counts, and ev_c is never sent.
    EXPECT_EQ(JarEvents(), "ev_a ev_b ev_empty");
    EXPECT_EQ(Shown(), "111") << "Cookie2 is no pool item: never hidden";
    EXPECT_EQ(Released(), (std::vector<std::string>{"Cookie0", "Cookie1"}));
}

TEST_F(PoolableTest, AnInactivePoolHandsOutNothing) {
    pool->m_isInactive = true;
    scene.Start();
    Ask(2);
    // The inactive pool still hides its items at the start; it just answers no request, not even
    // with the run-out event.
    EXPECT_EQ(Shown(), "000");
    EXPECT_EQ(JarEvents(), "");
    EXPECT_TRUE(Released().empty());
}

// ---- the real binary: a dispenser taps items out of the jar; ptddata.txt keeps them out ----

class PoolEndToEndTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time in separate folders.
    // Clearing the folder first removes anything left by an earlier run of the same name.
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-pool-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Each call is a new process on the same data folder, so a second call starts from what the
    // first one saved. The dump path is the same too, so Shown() speaks of the latest run.
    Velmora::Testing::CommandRun Run(const std::string& input) {
        const std::string fixtures = std::string(VELMORA_FIXTURES_DIR) + "/tapping/";
        return Velmora::Testing::RunCommand(std::string(VELMORA_TREATWORKS_BIN) + " --headless --content " +
                                            fixtures + " --scene pool --data-dir " +
                                            (m_dir / "data").string() + " --input " + fixtures + input +
                                            " --dump " + (m_dir / "dump.json").string());
    }
    std::filesystem::path SaveFile() const { return m_dir / "data" / "ptddata.txt"; }
    // The jar's kv list in the saved file.
    Platform::Json* JarPairs(Platform::Json& saved) {
        // Returns a pointer into saved, usable only while saved lives, or null when the pool scene
        // has no Jar record.
        for (Platform::Json& scene : saved["m_sceneData"])
            if (scene["m_sceneId"] == "pool")
                for (Platform::Json& rec : scene["m_saveables"])
                    if (rec["id"] == "Jar") return &rec["kv"];
        return nullptr;
    }
    std::vector<std::string> SavedReleases() {
        Platform::Json saved = Velmora::Testing::ReadJson(SaveFile());
        std::vector<std::string> out;
        // A file without a Jar record gives an empty list, not a failure.
        if (Platform::Json* kv = JarPairs(saved))
            for (const Platform::Json& p : *kv)
                if (p["k"] == "pool_release0") out.push_back(p["v"].get<std::string>());
        return out;
    }
    std::string Shown() {
        Platform::Json dump = Velmora::Testing::ReadJson(m_dir / "dump.json");
        std::string out;
        // In this fixture the cookies sit directly under Main, not on a shelf as in PoolScene.
        for (const char* c : {"Canvas/Main/Cookie0", "Canvas/Main/Cookie1", "Canvas/Main/Cookie2"})
            out += Velmora::Testing::FindDumped(dump, c).entry["active"] == true ? '1' : '0';
        return out;
    }
    // Counts lines that begin with one of the two tags. Searching backwards from position 0 can
    // match only at the start, so a tag later in a line does not count.
    static int Warnings(const std::string& output) {
        std::istringstream in(output);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0;
        return n;
    }

    std::filesystem::path m_dir;
};

TEST_F(PoolEndToEndTest, HandedOutItemsAreOutAgainAfterARestartAndStalePairsAreDropped) {
    auto first = Run("input_give.json");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(Warnings(first.output), 0) << first.output;
    EXPECT_EQ(Shown(), "110");
    EXPECT_EQ(SavedReleases(), (std::vector<std::string>{"Cookie0", "Cookie1"}));

    auto second = Run("input_wait.json");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Warnings(second.output), 0) << second.output;
    // The same two cookies are out after a restart, so their state came from the save.
    EXPECT_EQ(Shown(), "110");
    EXPECT_EQ(SavedReleases(), (std::vector<std::string>{"Cookie0", "Cookie1"}));

    // A save from a version of the scene with another cookie, and a pair written twice by hand.
    Platform::Json saved = Velmora::Testing::ReadJson(SaveFile());
    Platform::Json* kv = JarPairs(saved);
    ASSERT_NE(kv, nullptr);
    // Both pairs go after the good ones. Biscuit is no pool item, and by the time the second
    // Cookie1 is read that cookie is already out.
    kv->push_back({{"k", "pool_release0"}, {"v", "Biscuit"}});
    kv->push_back({{"k", "pool_release0"}, {"v", "Cookie1"}});
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the third run reads it.
    std::ofstream(SaveFile(), std::ios::trunc) << saved.dump();

    auto third = Run("input_wait.json");
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(Warnings(third.output), 2) << third.output;
    EXPECT_NE(third.output.find(
                  "Canvas/Main/Jar: PtdPoolable saved a released item Biscuit that is not in its pool"),
              std::string::npos)
        << third.output;
    EXPECT_NE(third.output.find(
                  "Canvas/Main/Jar: PtdPoolable saved a released item Cookie1 that is not in its pool"),
              std::string::npos)
        << third.output;
    EXPECT_EQ(Shown(), "110");
    EXPECT_EQ(SavedReleases(), (std::vector<std::string>{"Cookie0", "Cookie1"}))
        << "the stale pairs are gone";
}

TEST_F(PoolEndToEndTest, ATapWithNothingLeftSendsTheRunOutEvent) {
    auto run = Run("input_give_all.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Shown(), "111");
    Platform::Json dump = Velmora::Testing::ReadJson(m_dir / "dump.json");
    // Events inside the other process cannot be recorded here, so the run-out event is checked by
    // its effect on the object Empty.
    EXPECT_EQ(Velmora::Testing::FindDumped(dump, "Canvas/Main/Empty").entry["active"], false);
    EXPECT_EQ(SavedReleases(), (std::vector<std::string>{"Cookie0", "Cookie1", "Cookie2"}));
}

}  // namespace
}  // namespace Velmora::Pretend
