// The consent panel and the rate prompt through the game's own binary: a first start shows
// the consent panel over the menu and keeps the menu's taps until accepted, never again after
// a restart; finished popsicles count until the rate prompt opens, and once answered it never
// opens again, also after a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Json.h"
#include "support/CommandRun.h"
#include "support/FileText.h"
#include "support/RunOutput.h"

namespace {

namespace fs = std::filesystem;
using Velmora::Platform::Json;

constexpr const char* kPrompt = "RatePrompt";
constexpr const char* kConsent = "PrivacyPolicy";
constexpr const char* kRatingLink = "market://details?id=example.oakhaven.treatworks";

class RateAndConsentEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("velmora-rate-e2e-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        ASSERT_TRUE(fs::create_directories(m_dir / "data"));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    fs::path Data(const std::string& name) const { return m_dir / "data" / name; }
    void WriteData(const std::string& name, const std::string& text) const { std::ofstream(Data(name)) << text; }

    // One headless run with the events given (a JSON list without brackets), bounded so that a
    // run that hangs fails instead of holding up the suite.
    Velmora::Testing::CommandRun Run(const std::string& scene, const std::string& events, int quitFrame) {
        const fs::path script = m_dir / "input.json";
        std::ofstream(script) << R"({"events": [)" << events << (events.empty() ? "" : ", ") << R"({"frame": )"
                              << quitFrame << R"(, "type": "quit"}]})";
        return Velmora::Testing::RunCommand(std::string("timeout 300 ") + VELMORA_TREATWORKS_BIN + " --headless --content " +
                                            VELMORA_CONTENT_DIR + " --size 270x480 --seed 2 --log-level info --scene " + scene +
                                            " --data-dir " + (m_dir / "data").string() + " --input " + script.string() +
                                            " --dump " + (m_dir / "dump.json").string());
    }
    Json Dump() const { return Velmora::Testing::ReadJson(m_dir / "dump.json"); }
    // The panel is a root of its own while it is to be shown, else it stays under the engine.
    bool ConsentShown() const {
        Velmora::Testing::DumpedObject o = Velmora::Testing::FindDumped(Dump(), kConsent);
        if (!o.found) o = Velmora::Testing::FindDumped(Dump(), std::string("Engine/") + kConsent);
        EXPECT_TRUE(o.found);
        return o.found && o.entry.value("activeInHierarchy", false);
    }
    bool ActiveInDump(const std::string& path) const {
        const Velmora::Testing::DumpedObject o = Velmora::Testing::FindDumped(Dump(), path);
        EXPECT_TRUE(o.found) << path;
        return o.found && o.entry.value("activeInHierarchy", false);
    }

    // The popsicle made as its shipped script makes it: four stripes, the stick, the pop.
    static std::string Popsicle() {
        const Json script = Velmora::Testing::ReadJson(fs::path(VELMORA_CONTENT_DIR) / "scripts/popsicle_input.json");
        std::string events;
        for (const Json& e : script["events"]) {
            if (e.value("type", "") == "quit") continue;
            events += (events.empty() ? "" : ", ") + e.dump();
        }
        return events;
    }

    fs::path m_dir;
};

TEST_F(RateAndConsentEndToEndTest, TheFirstStartShowsTheConsentPanelOverTheMenuUntilAcceptedAndNeverAgain) {
    // The play tap comes while the panel waits to appear, the accept tap once it has.
    Velmora::Testing::CommandRun run =
        Run("menu",
            R"({"frame": 5, "type": "tap", "target": "Canvas/PlayButton"}, )"
            R"({"frame": 80, "type": "tap", "target": "PrivacyPolicy/Content/Card/Accept"})",
            100);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(Dump().value("scene", ""), "menu") << "the menu under the panel took no tap";
    EXPECT_FALSE(ConsentShown()) << "accepted, the panel has gone";
    EXPECT_EQ(Velmora::Testing::ReadJson(Data("privacypolicy.txt")).value("m_firstStart", true), false);

    run = Run("menu", R"({"frame": 5, "type": "tap", "target": "Canvas/PlayButton"})", 60);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(ConsentShown()) << "a restart shows no panel";
    EXPECT_EQ(Dump().value("scene", ""), "picker") << "the menu takes its taps at once";
}

TEST_F(RateAndConsentEndToEndTest, TheConsentPanelIsShownAfterItsDelay) {
    const Velmora::Testing::CommandRun run = Run("menu", "", 70);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(ConsentShown());
    EXPECT_TRUE(ActiveInDump("PrivacyPolicy/Content/Card/Accept"));
    EXPECT_EQ(Velmora::Testing::ReadJson(Data("privacypolicy.txt")).value("m_firstStart", false), true);
}

TEST_F(RateAndConsentEndToEndTest, FinishedTreatsCountUntilThePromptOpensAndNoIsKeptForGood) {
    WriteData("privacypolicy.txt", R"({"m_firstStart":false})");
    Velmora::Testing::CommandRun run = Run("popsicle", Popsicle(), 760);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    Json rate = Velmora::Testing::ReadJson(Data("ratedata.txt"));
    EXPECT_EQ(rate.value("m_counter", -1), 1) << "one finished popsicle, saved on quitting";
    EXPECT_FALSE(ActiveInDump(kPrompt));

    // Three more popsicles made in earlier runs.
    WriteData("ratedata.txt", R"({"m_stopRateGame":false,"m_counter":4})");
    run = Run("popsicle", Popsicle() + R"(, {"frame": 800, "type": "tap", "target": "RatePrompt/Card/No"})", 830);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    rate = Velmora::Testing::ReadJson(Data("ratedata.txt"));
    EXPECT_EQ(rate.value("m_stopRateGame", false), true) << "the fifth popsicle opened the prompt and no was tapped";
    EXPECT_EQ(rate.value("m_counter", -1), 0) << "showing started the count again";
    EXPECT_FALSE(ActiveInDump(kPrompt));
    EXPECT_EQ(run.output.find(kRatingLink), std::string::npos) << "no opens nothing";

    run = Run("popsicle", Popsicle(), 830);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(ActiveInDump(kPrompt)) << "answered: never again, also after a restart";
    EXPECT_EQ(Velmora::Testing::ReadJson(Data("ratedata.txt")).value("m_stopRateGame", false), true);
}

// The link leaves the game, so the grown-ups' gate comes first and nothing opens until it is
// passed (passing it is tested with the gate itself).
TEST_F(RateAndConsentEndToEndTest, YesOnThePromptAsksTheGrownUpsGateForTheStoresRatingLink) {
    WriteData("privacypolicy.txt", R"({"m_firstStart":false})");
    WriteData("ratedata.txt", R"({"m_stopRateGame":false,"m_counter":4})");
    const Velmora::Testing::CommandRun run =
        Run("popsicle", Popsicle() + R"(, {"frame": 800, "type": "tap", "target": "RatePrompt/Card/Yes"})", 830);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("link not opened"), std::string::npos) << run.output;
    EXPECT_TRUE(ActiveInDump("LinkGateView")) << "the gate asks for the rating link";
    EXPECT_EQ(Velmora::Testing::ReadJson(Data("ratedata.txt")).value("m_stopRateGame", false), true);
    EXPECT_FALSE(ActiveInDump(kPrompt));
}

}  // namespace
