// The catalogue download through a web client that answers from a table: what is fetched and
// stored, when the stored catalogue is replaced, what each failure leaves behind, the interval
// between attempts, the exact log lines, and the ads switch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "CrossPromoFixture.h"
#include "core/PtdSystem.h"
#include "crosspromo/CrossPromoUtils.h"
#include "game/OTWSystem.h"
#include "platform/UtcClock.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"

namespace CrossPromo::Testing {
namespace {

using Velmora::Platform::LogCapture;
using Velmora::Platform::LogLevel;

class CrossPromoManagerTest : public CrossPromoFixture {
protected:
    void SetUp() override {
        CrossPromoFixture::SetUp();
        Velmora::Platform::UtcClock::SetOverride(m_now);
    }
    void TearDown() override {
        Velmora::Platform::UtcClock::SetOverride(std::nullopt);
        CrossPromoFixture::TearDown();
    }
    void Later(std::int64_t seconds) {
        m_now += seconds;
        Velmora::Platform::UtcClock::SetOverride(m_now);
    }
    // A scene change asks for a download; a few frames finish it.
    void Change(const std::string& scene) {
        Open(scene);
        Step(12);
    }
    void Download() {
        Manager().DownloadJson();
        Step(12);
    }
    std::vector<std::string> Lines(const LogCapture& log) const {
        std::vector<std::string> lines;
        for (const auto& l : log.Lines())
            if (l.text.starts_with("cross promo : ")) lines.push_back(l.text);
        return lines;
    }
    bool Stored(const std::string& file) const { return fs::exists(m_dir / "crosspromo" / file); }
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& f : fs::recursive_directory_iterator(m_dir)) names.push_back(fs::relative(f.path(), m_dir).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void SendFromScene(const std::string& eventId) {
        auto* gc = m_world->FindByPath("Game")->GetBehaviour<Velmora::Pretend::PtdGameController>();
        auto* sender = m_world->FindByPath("Canvas/Main/Sender")->GetBehaviour<Velmora::Pretend::PtdObject>();
        gc->BroadcastEvent(*sender, Velmora::Pretend::BaseSenderEv("test", eventId));
    }

    const Entries kBanners{{Icon("a.png"), "https://example.com/a"}, {Icon("b.png?raw=1"), "https://example.com/b"}};
    const Entries kPopups{{Icon("p.png"), "https://example.com/p"}};
    std::int64_t m_now = 1'700'000'000;
};

TEST_F(CrossPromoManagerTest, AFirstDownloadStoresTheIconsAndTheCatalogueAndShowsThem) {
    ServeCatalogue(kBanners, kPopups);
    Start();
    LogCapture log;
    Download();
    EXPECT_EQ(Lines(log), (std::vector<std::string>{
                              "cross promo : try to load json ",
                              "cross promo : load json  success",
                              "cross promo : Start downloading, Image banner total : 2",
                              "cross promo : Load Icon banners 0 - fileName : a.png",
                              "cross promo : Load Icon banners 1 - fileName : b.png",
                              "cross promo : Start downloading, Image popup total : 1",
                              "cross promo : Load Icon popups 0 - fileName : p.png",
                              "cross promo : refresh stored json",
                          }));
    EXPECT_TRUE(Stored("a.png"));
    EXPECT_TRUE(Stored("b.png")) << "?raw=1 is not part of the name";
    EXPECT_TRUE(Stored("p.png"));
    EXPECT_EQ(StoredText(), Catalogue(kBanners, kPopups)) << "the form of the download, compact";
    EXPECT_NE(CrossPromoUtils::LoadTexture(m_context.Environment(), "a.png"), nullptr) << "stored as a picture";
    EXPECT_TRUE(Banner().IsVisible()) << "shown at once after a refresh";
    EXPECT_TRUE(Slot(0).IsShown());
    EXPECT_TRUE(Slot(1).IsShown());
    EXPECT_EQ(Slot(1).m_url, "https://example.com/b");
    EXPECT_EQ(PopIcon().m_url, "https://example.com/p");
    EXPECT_FALSE(Manager().IsDownloading());
    EXPECT_TRUE(Persister().DownloadedData().banners.empty()) << "the download record is cleaned";
}

TEST_F(CrossPromoManagerTest, AnIdenticalCatalogueFetchesOnlyMissingIconsAndRewritesNothing) {
    ServeCatalogue(kBanners, kPopups);
    Start();
    Download();
    const auto written = fs::last_write_time(m_dir / "crosspromo.txt");
    fs::last_write_time(m_dir / "crosspromo.txt", written - std::chrono::hours(1));
    const auto marked = fs::last_write_time(m_dir / "crosspromo.txt");
    fs::remove(m_dir / "crosspromo" / "p.png");
    Later(3600);
    LogCapture log;
    const std::size_t asked = m_http->Asked().size();
    Change("play");
    EXPECT_EQ(m_http->Asked().size(), asked + 2) << "the catalogue and the one missing icon";
    EXPECT_EQ(m_http->Asked().back(), Icon("p.png"));
    EXPECT_TRUE(Stored("p.png"));
    EXPECT_FALSE(log.Contains("refresh stored json"));
    EXPECT_EQ(fs::last_write_time(m_dir / "crosspromo.txt"), marked);
    EXPECT_EQ(StoredText(), Catalogue(kBanners, kPopups));
}

TEST_F(CrossPromoManagerTest, ChangedCataloguesReplaceTheStoredOne) {
    const Entries b0{{Icon("a.png"), "https://example.com/a"}, {Icon("b.png"), "https://example.com/b"}};
    struct Case {
        const char* name;
        Entries banners;
        Entries popups;
    } cases[] = {
        {"shorter", {b0[0]}, kPopups},
        {"reordered", {b0[1], b0[0]}, kPopups},
        {"other_entry", {b0[0], {Icon("c.png"), "https://example.com/c"}}, kPopups},
        {"other_link", {b0[0], {Icon("b.png"), "https://example.com/b2"}}, kPopups},
        {"popups_changed", b0, {{Icon("q.png"), ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_world.reset();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_http->ForgetAll();
        ServeCatalogue(b0, kPopups);
        Start();
        Download();
        ASSERT_EQ(StoredText(), Catalogue(b0, kPopups));
        ServeCatalogue(c.banners, c.popups);
        Later(3600);
        LogCapture log;
        Change("play");
        EXPECT_TRUE(log.Contains("cross promo : refresh stored json"));
        EXPECT_EQ(StoredText(), Catalogue(c.banners, c.popups));
        EXPECT_EQ(Persister().StoredData().banners.size(), c.banners.size());
        EXPECT_TRUE(Stored("a.png") && Stored("b.png")) << "icons are never deleted";
    }
}

TEST_F(CrossPromoManagerTest, AShorterPopUpListBringsTheRotationBackToTheFirstApp) {
    const Entries three{{Icon("p1.png"), "https://e/1"}, {Icon("p2.png"), "https://e/2"}, {Icon("p3.png"), "https://e/3"}};
    ServeCatalogue({}, three);
    Start();
    Download();
    Popup().AddIndex();
    Popup().AddIndex();
    ASSERT_EQ(Popup().IndexPopup(), 2);
    ServeCatalogue({}, {three[1]});
    Later(3600);
    Change("play");
    EXPECT_EQ(Popup().IndexPopup(), 0);
    EXPECT_EQ(PopIcon().m_url, "https://e/2");
}

TEST_F(CrossPromoManagerTest, FailedFetchesChangeNothingAndMayBeRetriedAtOnce) {
    struct Case {
        const char* name;
        long status;
        const char* errorPart;
    } cases[] = {{"not_found", 404, "HTTP 404"}, {"server_error", 500, "HTTP 500"}, {"server_down", 0, "connect"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_world.reset();
        m_http->ForgetAll();
        WriteStored(Catalogue({{Icon("a.png"), ""}}, {}));
        WriteIcon("a.png");
        if (c.status) m_http->Serve(kCatalogueUrl, "oops", c.status);
        Start();
        LogCapture log;
        Download();
        ASSERT_EQ(Lines(log).size(), 2u);
        EXPECT_TRUE(Lines(log)[1].starts_with("cross promo : Json Load Failed")) << Lines(log)[1];
        EXPECT_NE(Lines(log)[1].find(c.errorPart), std::string::npos) << Lines(log)[1];
        EXPECT_EQ(StoredText(), Catalogue({{Icon("a.png"), ""}}, {}));
        EXPECT_EQ(Persister().LastTimeLoad(), 0);
        EXPECT_FALSE(Manager().IsDownloading());
        const std::size_t asked = m_http->Asked().size();
        Change("play");
        EXPECT_EQ(m_http->Asked().size(), asked + 1) << "the next scene change tries again";
    }
}

TEST_F(CrossPromoManagerTest, TextThatIsNoCatalogueIsNotRetriedBeforeTheInterval) {
    struct Case {
        const char* name;
        std::string body;
    } cases[] = {{"html", "<html>gateway</html>"}, {"truncated", R"({"banners": [{"img": "http://h/a.png")"},
                 {"wrong_kind", R"({"banners": "many", "popups": []})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_world.reset();
        m_http->ForgetAll();
        WriteStored(Catalogue({{Icon("a.png"), ""}}, {}));
        m_http->Serve(kCatalogueUrl, c.body);
        Start();
        LogCapture log;
        Download();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(StoredText(), Catalogue({{Icon("a.png"), ""}}, {}));
        EXPECT_FALSE(Manager().IsDownloading());
        Change("play");
        EXPECT_TRUE(log.Contains("cross promo : try to load json, but interval too short"));
    }
}

TEST_F(CrossPromoManagerTest, ACatalogueOverItsBodyLimitFails) {
    std::string big = Catalogue({{Icon("a.png"), ""}}, {});
    big.insert(big.size() - 1, ",\"pad\":\"" + std::string(Velmora::Platform::HttpClient::kCatalogueBodyLimit, 'x') + "\"");
    m_http->Serve(kCatalogueUrl, big);
    Start();
    LogCapture log;
    Download();
    EXPECT_TRUE(log.Contains("cross promo : Json Load Failed"));
    EXPECT_EQ(StoredText(), R"({"banners":[],"popups":[]})");
}

TEST_F(CrossPromoManagerTest, ABrokenIconAbandonsTheUpdateAndKeepsTheStoredCatalogue) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        long status;
    } cases[] = {
        {"not_a_picture", {'G', 'I', 'F', '8', '9', 'a', 0, 1, 2}, 200},
        {"missing", {}, 404},
        {"too_large", std::vector<unsigned char>(Velmora::Platform::HttpClient::kImageBodyLimit + 1, 0x89), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_world.reset();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_http->ForgetAll();
        ServeCatalogue({{Icon("a.png"), ""}, {Icon("bad.png"), ""}}, kPopups);
        if (c.status == 200) m_http->Serve(Icon("bad.png"), c.bytes);
        else m_http->Serve(Icon("bad.png"), "gone", c.status);
        Start();
        LogCapture log;
        Download();
        EXPECT_TRUE(log.Contains("cross promo : Load Failed"));
        EXPECT_FALSE(log.Contains("Image popup total")) << "the pop-up icons are not fetched";
        EXPECT_FALSE(log.Contains("refresh stored json"));
        EXPECT_EQ(StoredText(), R"({"banners":[],"popups":[]})");
        EXPECT_TRUE(Stored("a.png")) << "written icons stay";
        EXPECT_FALSE(Stored("bad.png"));
        EXPECT_EQ(Persister().LastTimeLoad(), 0);
        EXPECT_FALSE(Banner().IsVisible());
        EXPECT_FALSE(Manager().IsDownloading());
    }
}

TEST_F(CrossPromoManagerTest, AnUnsafeFileNameIsSkippedAndNothingIsWrittenOutsideTheFolder) {
    const Entries banners{{"http://127.0.0.1:9/..%2F..%2Fptddata.txt", ""},
                          {"http://127.0.0.1:9/icons/.hidden", ""},
                          {"http://127.0.0.1:9/icons/" + std::string(120, 'n') + ".png", ""},
                          {Icon("good.png"), "https://example.com/good"}};
    ServeCatalogue(banners, {});
    Start();
    const std::vector<std::string> before = DataFiles();
    LogCapture log;
    Download();
    EXPECT_EQ(log.Count(LogLevel::Warning), 3) << "one per skipped entry";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m_http->TimesAsked(banners[static_cast<std::size_t>(i)].first), 0);
    std::vector<std::string> after = DataFiles();
    std::vector<std::string> expected = before;
    expected.push_back("crosspromo/good.png");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(after, expected);
    // The catalogue is taken; the skipped apps show no icon.
    EXPECT_EQ(Persister().StoredData().banners.size(), 4u);
    EXPECT_FALSE(Slot(0).IsShown());
    EXPECT_FALSE(Slot(1).IsShown());
    EXPECT_FALSE(Slot(2).IsShown());
}

TEST_F(CrossPromoManagerTest, AHostileCatalogueMakesAtMostFiftyRequestsAList) {
    Entries many;
    for (int i = 0; i < 500; ++i) many.push_back({Icon("i" + std::to_string(i) + ".png"), ""});
    ServeCatalogue(many, many);
    Start();
    Manager().DownloadJson();
    Step(200);
    EXPECT_EQ(m_http->Asked().size(), 1u + CrossPromoPersister::kMaxEntries) << "the same fifty in both lists";
    EXPECT_EQ(Persister().StoredData().banners.size(), CrossPromoPersister::kMaxEntries);
}

TEST_F(CrossPromoManagerTest, TheIntervalAndTheOneDownloadAtATime) {
    ServeCatalogue(kBanners, kPopups);
    Start();
    LogCapture log;
    Manager().DownloadJson();
    Manager().DownloadJson();
    EXPECT_TRUE(log.Contains("cross promo : try to load json, but still downloading last request"));
    Step(12);
    EXPECT_EQ(m_http->TimesAsked(kCatalogueUrl), 1);
    struct Attempt {
        std::int64_t after;
        bool fetches;
    } attempts[] = {{1800, false}, {1799, false}, {1, true}, {10, false}};
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.after);
        Later(a.after);
        log.Clear();
        const int before = m_http->TimesAsked(kCatalogueUrl);
        Change("play");
        EXPECT_EQ(m_http->TimesAsked(kCatalogueUrl) - before, a.fetches ? 1 : 0);
        EXPECT_EQ(log.Contains("cross promo : try to load json, but interval too short"), !a.fetches);
    }
}

TEST_F(CrossPromoManagerTest, ARestartShowsTheStoredCatalogueAtOnceWithoutTheServer) {
    ServeCatalogue(kBanners, kPopups);
    Start();
    Download();
    m_http->ForgetAll();
    m_world.reset();
    Open("menu");
    EXPECT_EQ(Persister().StoredData().banners.size(), 2u);
    EXPECT_TRUE(Slot(0).IsShown());
    EXPECT_TRUE(Slot(1).IsShown());
    Seconds(2.25f);
    EXPECT_TRUE(Banner().IsVisible());
}

TEST_F(CrossPromoManagerTest, WithAdsOffThePopUpNeverOpensButTheBannerShows) {
    WriteStored(Catalogue({{Icon("a.png"), ""}}, {{Icon("p.png"), ""}}));
    WriteIcon("a.png");
    WriteIcon("p.png");
    Open("menu_ads_off");
    EXPECT_FALSE(Manager().IsSystemAdsOn()) << "told by the game system";
    Seconds(2.5f);
    EXPECT_TRUE(Banner().IsVisible());
    Open("play");
    Open("menu");
    Seconds(3.0f);
    EXPECT_FALSE(Popup().IsVisible());
    SendFromScene("ev_promo");
    Step(2);
    EXPECT_FALSE(Popup().IsVisible()) << "not even on request from a scene";
}

TEST_F(CrossPromoManagerTest, AScenesComponentOpensThePopUpAtOnceInAnyScene) {
    WriteStored(Catalogue({}, {{Icon("p.png"), ""}}));
    WriteIcon("p.png");
    Open("menu");
    EXPECT_TRUE(Manager().IsSystemAdsOn());
    Open("other");
    Step(2);
    EXPECT_FALSE(Popup().IsVisible()) << "not a pop-up scene";
    SendFromScene("ev_other");
    Step();
    EXPECT_FALSE(Popup().IsVisible());
    SendFromScene("ev_promo");
    EXPECT_TRUE(Popup().IsVisible());
}

TEST_F(CrossPromoManagerTest, TheStoreBuildChoosesItsAddressAndAnEmptyOneFetchesNothing) {
    Start();
    EXPECT_EQ(Manager().JsonUrl(), kCatalogueUrl);
    Manager().m_jsonUrlAndroid.clear();
    Velmora::Pretend::PtdSystem* system = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Pretend::PtdSystem>();
    system->IsAmazon = true;
    Manager().StartSystem(*Velmora::Core::VelEngine::Instance());
    EXPECT_EQ(Manager().JsonUrl(), "http://127.0.0.1:9/amazon.json");
    Step(4);
    EXPECT_EQ(m_http->TimesAsked("http://127.0.0.1:9/amazon.json"), 1);
    system->IsAmazon = false;
    LogCapture log;
    Manager().StartSystem(*Velmora::Core::VelEngine::Instance());
    EXPECT_EQ(Manager().JsonUrl(), "");
    EXPECT_TRUE(log.Contains("cross promo : empty json url"));
    Step(4);
    EXPECT_EQ(m_http->Asked().size(), 1u);
}

}  // namespace
}  // namespace CrossPromo::Testing
