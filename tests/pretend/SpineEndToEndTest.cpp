// Headless runs of a small fixture scene through the whole spine: engine, systems, scene
// starter, game controller, objects, events, the S key and the saved file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/GameSession.h"
#include "platform/GameContext.h"
#include "platform/Json.h"
#include "platform/LayoutRectRef.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/PointerEventRelay.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/IDataProvider.h"
#include "pretend/ParentAreaData.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/PtdObject.h"
#include "pretend/events/BaseReceiverEv.h"
#include "support/FileText.h"
#include "support/RunOutput.h"
#include "support/TestTapSender.h"

using namespace Velmora;
using namespace Velmora::Pretend;
using Platform::Json;

namespace {

using Velmora::Testing::DumpedObject;
using Velmora::Testing::FindDumped;
using Velmora::Testing::ReadJson;
using Velmora::Testing::TestTapSender;

// Moves its object into another object's area on an event, without any drag.
class TestReparenter : public PtdComponentActive {
public:
    std::vector<BaseReceiverEv> m_reparentEvs;
    Platform::Handle<PtdObject> m_newParent;
    Platform::LayoutRectRef m_area;
    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_reparentEvs", m_reparentEvs);
        v("m_newParent", m_newParent);
        v("m_area", m_area);
    }
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override {
        PtdComponentActive::OnReceiveEvent(ev, scope);
        if (!IsActive()) return false;
        for (const BaseReceiverEv& f : m_reparentEvs) {
            if (!f.Matches(ev, scope, false)) continue;
            Owner()->SetParent(m_newParent.Get());
            Object().SetParent(&m_area->Owner(), true);
            Object().Rect().SetAnchoredPosition({0, 0});
            return true;
        }
        return false;
    }
};

// Tells a loading object whose saved parent is this object to sit in this object's area.
class TestParentArea : public PtdComponentActive, public IDataProviderOf<ParentAreaData> {
public:
    Platform::LayoutRectRef m_area;
    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_area", m_area);
    }
    std::optional<ParentAreaData> ProvideData(const SaveObjectData& data) override {
        std::string parent;
        if (!data.TryGetString("parent", parent) || parent != Owner()->ObjectId()) return std::nullopt;
        return ParentAreaData{m_area.Get()};
    }
};

class SpineEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(m_context.Types());
        Velmora::RegisterFrameworkTypes(m_context.Types());
        auto& r = m_context.Types();
        r.Register<TestTapSender>("TestTapSender");
        r.Register<TestReparenter>("TestReparenter");
        r.Register<TestParentArea>("TestParentArea");
        m_dir = std::filesystem::temp_directory_path() /
                ("velmora-spine-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    int RunScene(const std::string& scene, const std::string& input, const std::string& dumpName) {
        Platform::GameSessionOptions o;
        o.contentDir = std::string(VELMORA_FIXTURES_DIR) + "/spine_e2e";
        o.scene = scene;
        o.dataDir = m_dir / "data";
        if (input.empty()) o.frames = 10;
        else o.inputFile = std::string(VELMORA_FIXTURES_DIR) + "/spine_e2e/" + input;
        o.dumpFile = (m_dir / dumpName).string();
        return Platform::GameSession::Run(m_context, o);
    }

    std::filesystem::path m_dir;
    Platform::GameContext m_context;
};

TEST_F(SpineEndToEndTest, EventsSaveOnSAndRestoreInASceneWhoseIdDiffersOnlyInCase) {
    Platform::LogCapture log;
    ASSERT_EQ(RunScene("kitchen", "input_first.json", "first.json"), 0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);

    Json first = ReadJson(m_dir / "first.json");
    // The tap moved the cookie into the tray's slot and switched the lamp (and the bell) off.
    DumpedObject cookie = FindDumped(first, "Canvas/Main/Tray/Slot/Cookie");
    ASSERT_TRUE(cookie.found);
    EXPECT_EQ(cookie.entry["pos"], Json::array({0, 0}));
    EXPECT_FALSE(FindDumped(first, "Canvas/Main/Cookie").found);
    EXPECT_EQ(FindDumped(first, "Canvas/Main/Lamp").entry["active"], false);
    EXPECT_EQ(FindDumped(first, "Canvas/Main/Bell").entry["active"], false);

    // The S key wrote the scene's state: the cookie's parent and the bell's switched-off component.
    Json saved = ReadJson(m_dir / "data" / "ptddata.txt");
    ASSERT_EQ(saved["m_sceneData"].size(), 1u);
    EXPECT_EQ(saved["m_sceneData"][0]["m_sceneId"], "kitchen");
    bool cookieSaved = false, bellSaved = false;
    for (const Json& rec : saved["m_sceneData"][0]["m_saveables"]) {
        for (const Json& kv : rec["kv"]) {
            if (rec["id"] == "Cookie" && kv["k"] == "parent") cookieSaved = kv["v"] == "Tray";
            if (rec["id"] == "Bell" && kv["k"] == "active0") bellSaved = kv["v"] == "0";
        }
    }
    EXPECT_TRUE(cookieSaved);
    EXPECT_TRUE(bellSaved);

    // A new run of a scene saved as "KITCHEN" starts from that state.
    ASSERT_EQ(RunScene("kitchen_again", "input_second.json", "second.json"), 0);
    Json second = ReadJson(m_dir / "second.json");
    DumpedObject restored = FindDumped(second, "Canvas/Main/Tray/Slot/Cookie");
    ASSERT_TRUE(restored.found) << "the cookie is back in the tray after the restart";
    EXPECT_EQ(restored.entry["pos"], Json::array({0, 0}));
    // The lamp's toggle is not saved: it toggles again. The bell's toggle was saved as off.
    EXPECT_EQ(FindDumped(second, "Canvas/Main/Lamp").entry["active"], false);
    EXPECT_EQ(FindDumped(second, "Canvas/Main/Bell").entry["active"], true);

    Json resaved = ReadJson(m_dir / "data" / "ptddata.txt");
    EXPECT_EQ(resaved["m_sceneData"].size(), 1u) << "no second entry for the differently cased id";
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

// A run that ends in order without S or leaving the scene saves as leaving would: nothing the
// player did is lost, whether the script quits or its frames run out.
TEST_F(SpineEndToEndTest, QuittingOrRunningOutOfFramesSavesTheSceneForTheNextStart) {
    for (const char* script : {"input_second.json", "input_tap_only.json"}) {
        SCOPED_TRACE(script);
        std::filesystem::remove_all(m_dir / "data");
        Platform::LogCapture log;
        ASSERT_EQ(RunScene("kitchen", script, "first.json"), 0);
        EXPECT_TRUE(FindDumped(ReadJson(m_dir / "first.json"), "Canvas/Main/Tray/Slot/Cookie").found);
        Json saved = ReadJson(m_dir / "data" / "ptddata.txt");
        EXPECT_EQ(saved["m_soundVolume"], 1);
        ASSERT_EQ(saved["m_sceneData"].size(), 1u);
        EXPECT_EQ(saved["m_sceneData"][0]["m_sceneId"], "kitchen");
        std::string cookieParent = "<not saved>";
        for (const Json& rec : saved["m_sceneData"][0]["m_saveables"])
            for (const Json& kv : rec["kv"])
                if (rec["id"] == "Cookie" && kv["k"] == "parent") cookieParent = kv["v"];
        EXPECT_EQ(cookieParent, "Tray");

        ASSERT_EQ(RunScene("kitchen", "", "second.json"), 0);
        EXPECT_TRUE(FindDumped(ReadJson(m_dir / "second.json"), "Canvas/Main/Tray/Slot/Cookie").found)
            << "the cookie is back in the tray after the restart";
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
    }
}

}  // namespace
