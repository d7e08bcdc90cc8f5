// The catalogue download through the game's web client from a real server on 127.0.0.1: what
// is fetched and stored, when the stored catalogue is replaced, what each failure of the
// server or of what it sends leaves behind, the interval between attempts, the exact log
// lines, and the ads switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <ostream>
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

// Drives the download from outside: a test fills the server's table, opens scenes, and then
// compares the log, the data folder, the views and the server's record of requests. Time for the
// interval between downloads comes from an overridden clock that stands still until Later moves
// it, while frames and web requests run on their own time. Opening a scene is what asks for a
// download, so a test that expects a second fetch first has to move the clock on, unless the
// previous attempt failed.
class CrossPromoManagerTest : public CrossPromoFixture {
protected:
    void SetUp() override {
        CrossPromoFixture::SetUp();
        Velmora::Platform::UtcClock::SetOverride(m_now);
    }
    // The override is static state, so it would leak into the next test of the same process if it
    // were not taken off here.
    void TearDown() override {
        Velmora::Platform::UtcClock::SetOverride(std::nullopt);
        CrossPromoFixture::TearDown();
    }
    void Later(std::int64_t seconds) {
        m_now += seconds;
        Velmora::Platform::UtcClock::SetOverride(m_now);
    }
    // A scene change asks for a download; let it finish.
    void Change(const std::string& scene) {
        Open(scene);
        WaitForDownload();
    }
    // Dropping the lines of other systems is what lets tests compare the whole sequence, or its
    // length, exactly.
    std::vector<std::string> Lines(const LogCapture& log) const {
        std::vector<std::string> lines;
        for (const auto& l : log.Lines())
            if (l.text.starts_with("cross promo : ")) lines.push_back(l.text);
        return lines;
    }
    // Warnings of the cross promotion (the fixture's sound-less content warns of its own).
    static int Warnings(const LogCapture& log) {
        int n = 0;
        for (const auto& l : log.Lines())
            n += l.level == LogLevel::Warning && l.text.starts_with("cross promo : ");
        return n;
    }
    bool Stored(const std::string& file) const { return fs::exists(m_dir / "crosspromo" / file); }
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        // The walk yields folders as well as files, which is why "crosspromo" itself appears in
        // the expected lists. Its order is unspecified, hence the sort.
        for (const auto& f : fs::recursive_directory_iterator(m_dir))
            names.push_back(fs::relative(f.path(), m_dir).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void SendFromScene(const std::string& eventId) {
        // The open scene must hold both objects, as neither lookup is checked. The event goes
        // through the game controller, the way a scene object would send it.
        auto* gc = m_world->FindByPath("Game")->GetBehaviour<Velmora::Pretend::PtdGameController>();
        auto* sender = m_world->FindByPath("Canvas/Main/Sender")->GetBehaviour<Velmora::Pretend::PtdObject>();
        gc->BroadcastEvent(*sender, Velmora::Pretend::BaseSenderEv("test", eventId));
    }

    // Two entries for three slots, so the last slot has to stay hidden. The query on b.png checks
    // that the file name drops it while the stored address keeps it.
    const Entries kBanners{{Icon("a.png"), "https://example.com/a"},
                           {Icon("b.png?raw=1"), "https://example.com/b"}};
    const Entries kPopups{{Icon("p.png"), "https://example.com/p"}};
    std::int64_t m_now = 1'700'000'000;
};

TEST_F(CrossPromoManagerTest, AFirstDownloadStoresTheIconsAndTheCatalogueAndShowsThem) {
    ServeCatalogue(kBanners, kPopups);
    LogCapture log;
    Start();
    // The whole sequence is compared, so wording, order and the double space before "success" all
    // count. The first line appears because the data folder starts without a stored catalogue.
    EXPECT_EQ(Lines(log), (std::vector<std::string>{
                              "cross promo : cross promo doesnt exist, create new",
                              "cross promo : try to load json ",
                              "cross promo : load json  success",
                              "cross promo : Start downloading, Image banner total : 2",
                              "cross promo : Load Icon banners 0 - fileName : a.png",
                              "cross promo : Load Icon banners 1 - fileName : b.png",
                              "cross promo : Start downloading, Image popup total : 1",
                              "cross promo : Load Icon popups 0 - fileName : p.png",
                              "cross promo : refresh stored json",
                          }));
    EXPECT_EQ(Asked(),
              (std::vector<std::string>{kCataloguePath, "/icons/a.png", "/icons/b.png", "/icons/p.png"}))
        << "one request at a time, in catalogue order";
    EXPECT_TRUE(Stored("a.png"));
    EXPECT_TRUE(Stored("b.png")) << "?raw=1 is not part of the name";
    EXPECT_TRUE(Stored("p.png"));
    EXPECT_EQ(StoredText(), Catalogue(kBanners, kPopups)) << "the form of the download, compact";
    EXPECT_NE(CrossPromoUtils::LoadTexture(m_context.Environment(), "a.png"), nullptr)
        << "stored as a picture";
    EXPECT_TRUE(Banner().IsVisible()) << "shown at once after a refresh";
    EXPECT_TRUE(Slot(0).IsShown());
    EXPECT_TRUE(Slot(1).IsShown());
    EXPECT_FALSE(Slot(2).IsShown());
    EXPECT_EQ(Slot(0).m_url, "https://example.com/a");
    EXPECT_EQ(Slot(1).m_url, "https://example.com/b");
    EXPECT_EQ(PopIcon().m_url, "https://example.com/p");
    EXPECT_FALSE(Manager().IsDownloading());
    EXPECT_TRUE(Persister().DownloadedData().banners.empty()) << "the download record is cleaned";
}

TEST_F(CrossPromoManagerTest, AnIdenticalCatalogueFetchesOnlyMissingIconsAndRewritesNothing) {
    ServeCatalogue(kBanners, kPopups);
    Start();
    const auto written = fs::last_write_time(m_dir / "crosspromo.txt");
    // Moving the file's time back an hour makes a rewrite visible even if it happened within the
    // resolution of the file system's clock.
    fs::last_write_time(m_dir / "crosspromo.txt", written - std::chrono::hours(1));
    // Read back rather than computed, since the file system may round the time it was given.
    const auto marked = fs::last_write_time(m_dir / "crosspromo.txt");
    fs::remove(m_dir / "crosspromo" / "p.png");
    // A refresh of the views would put the catalogue's links back on the icons.
    Slot(0).m_url = "not refreshed";
    PopIcon().m_url = "not refreshed";
    // 3600 seconds is the shortest wait after which a scene change fetches again; at 3599 it is
    // still refused.
    Later(3600);
    LogCapture log;
    // Counted after the first download, so only the requests of the scene change are compared
    // below.
    const std::size_t asked = Asked().size();
    Change("play");
    ASSERT_EQ(Asked().size(), asked + 2) << "the catalogue and the one missing icon";
    EXPECT_EQ(Asked().back(), "/icons/p.png");
    EXPECT_TRUE(Stored("p.png"));
    EXPECT_FALSE(log.Contains("refresh stored json"));
    EXPECT_EQ(fs::last_write_time(m_dir / "crosspromo.txt"), marked);
    EXPECT_EQ(StoredText(), Catalogue(kBanners, kPopups));
    EXPECT_EQ(Slot(0).m_url, "not refreshed");
    EXPECT_EQ(PopIcon().m_url, "not refreshed");
}

TEST_F(CrossPromoManagerTest, ChangedCataloguesReplaceTheStoredOne) {
    // The catalogue every case starts from. Each case then differs from it in one way: length,
    // order, one entry, one link, or the pop-up list alone.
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
        // Open builds a world only when there is none, so without this reset Start would go on
        // with a system that had already loaded the previous case's catalogue.
        m_world.reset();
        fs::remove_all(m_dir);
        // Only the data folder is made again, not its crosspromo subfolder; the icons expected
        // below show that the system creates that itself.
        fs::create_directories(m_dir);
        ForgetAll();
        ServeCatalogue(b0, kPopups);
        Start();
        ASSERT_EQ(StoredText(), Catalogue(b0, kPopups));
        ServeCatalogue(c.banners, c.popups);
        Later(3600);
        LogCapture log;
        Change("play");
        EXPECT_TRUE(log.Contains("cross promo : refresh stored json"));
        EXPECT_EQ(StoredText(), Catalogue(c.banners, c.popups));
        EXPECT_EQ(Persister().StoredData().banners.size(), c.banners.size());
        // In the "shorter" case b.png is no longer listed, yet its file must remain.
        EXPECT_TRUE(Stored("a.png") && Stored("b.png")) << "icons are never deleted";
    }
}

TEST_F(CrossPromoManagerTest, AShorterPopUpListBringsTheRotationBackToTheFirstApp) {
    const Entries three{
        {Icon("p1.png"), "https://e/1"}, {Icon("p2.png"), "https://e/2"}, {Icon("p3.png"), "https://e/3"}};
    ServeCatalogue({}, three);
    Start();
    // Two steps take the rotation from 0 to 2, the last of three apps. The next catalogue has one
    // app, so 2 would be out of range and the index must return to 0, where the entry is now the
    // former second one.
    Popup().AddIndex();
    Popup().AddIndex();
    ASSERT_EQ(Popup().IndexPopup(), 2);
    ServeCatalogue({}, {three[1]});
    Later(3600);
    Change("play");
    EXPECT_EQ(Popup().IndexPopup(), 0);
    EXPECT_EQ(PopIcon().m_url, "https://e/2");
}

// A catalogue request that fails, and how the server makes it fail.
struct FailedFetchCase {
    const char* name;
    enum class Server { answers, holds, redirects, down } server;
    int status;          // what it answers, for answers
    const char* target;  // where it redirects, for redirects ("" for the catalogue's own address)
    // A fragment that the failure line must contain, so the wording around it may change freely.
    const char* errorPart;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const FailedFetchCase& c, std::ostream* os) {
    *os << c.name;
}

class CrossPromoFailedFetchTest : public CrossPromoManagerTest,
                                  public ::testing::WithParamInterface<FailedFetchCase> {};

TEST_P(CrossPromoFailedFetchTest, ChangesNothingAndMayBeRetriedAtOnce) {
    const FailedFetchCase& c = GetParam();
    const std::string stored = Catalogue({{Icon("a.png"), ""}}, {});
    WriteStored(stored);
    WriteIcon("a.png");
    // A file that a followed file: address would take for the catalogue.
    const fs::path local = m_root / "local.json";
    // It lists a different icon from the stored catalogue, and that icon is served too, so
    // following the redirect would succeed and show up in the stored text and in the folder's
    // files.
    std::ofstream(local) << Catalogue({{Icon("local.png"), ""}}, {});
    Serve("/icons/local.png", Png({0, 1, 0, 1}));
    switch (c.server) {
        case FailedFetchCase::Server::answers:
            Serve(kCataloguePath, "oops", c.status);
            break;
        case FailedFetchCase::Server::holds:
            Hold(kCataloguePath);
            break;
        case FailedFetchCase::Server::redirects:
            // An empty target redirects the catalogue to its own address, which loops until the
            // client's redirect limit. Otherwise the target is a scheme put in front of the local
            // file's path.
            Redirect(kCataloguePath,
                     *c.target ? std::string(c.target) + local.string() : Url(kCataloguePath));
            break;
        case FailedFetchCase::Server::down:
            // Has to come before Start: it rewrites the address in the content folder, which a
            // world takes up when it is opened.
            StopServer();
            break;
    }
    LogCapture log;
    Start();
    const std::vector<std::string> lines = Lines(log);
    // Just the attempt and its failure: a stored catalogue exists, so none is created, and no icon
    // download begins. Asserted because both lines are indexed next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "cross promo : try to load json ");
    EXPECT_TRUE(lines[1].starts_with("cross promo : Json Load Failed")) << lines[1];
    EXPECT_NE(lines[1].find(c.errorPart), std::string::npos) << lines[1];
    EXPECT_EQ(StoredText(), stored);
    EXPECT_EQ(DataFiles(),
              (std::vector<std::string>{"crosspromo", "crosspromo.txt", "crosspromo/a.png", "ptddata.txt"}));
    // No load time is recorded for a failed fetch, which is why the scene change below may try
    // again although the clock has not moved.
    EXPECT_EQ(Persister().LastTimeLoad(), 0);
    EXPECT_FALSE(Manager().IsDownloading());
    // Lets go of a request the server is still holding in the "holds" case; the other cases have
    // nothing waiting.
    OpenGate();
    const int before = TimesAsked(kCataloguePath);
    log.Clear();
    Change("play");
    EXPECT_TRUE(log.Contains("cross promo : try to load json ")) << "the next scene change tries again";
    EXPECT_FALSE(log.Contains("interval too short"));
    // With the server stopped there is no record to count from, and TimesAsked gives 0 both times.
    // Elsewhere the count is only required to grow, because a redirect loop asks for the same path
    // several times in one fetch.
    if (c.server != FailedFetchCase::Server::down) {
        EXPECT_GT(TimesAsked(kCataloguePath), before);
    }
}

// The status matters only for "answers" and the target only for "redirects"; the other rows hold 0
// and an empty string there.
const FailedFetchCase kFailedFetchCases[] = {
    {"NotFound", FailedFetchCase::Server::answers, 404, "", "HTTP 404"},
    {"ServerError", FailedFetchCase::Server::answers, 500, "", "HTTP 500"},
    {"SlowServer", FailedFetchCase::Server::holds, 0, "", "timed out"},
    {"RedirectLoop", FailedFetchCase::Server::redirects, 0, "", "too many redirects"},
    {"RedirectToAFile", FailedFetchCase::Server::redirects, 0, "file://", "address refused"},
    {"ServerDown", FailedFetchCase::Server::down, 0, "", "could not connect"},
};

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fetches, CrossPromoFailedFetchTest, ::testing::ValuesIn(kFailedFetchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossPromoManagerTest, TextThatIsNoCatalogueIsNotRetriedBeforeTheInterval) {
    // Three ways to be unusable: no JSON at all, JSON cut off inside an entry, and valid JSON in
    // which "banners" is a string instead of a list.
    struct Case {
        const char* name;
        std::string body;
    } cases[] = {{"html", "<html>gateway</html>"},
                 {"truncated", R"({"banners": [{"img": "http://h/a.png")"},
                 {"wrong_kind", R"({"banners": "many", "popups": []})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock does not move between cases, so each Start fetches only because a new world
        // does not carry over the interval of the last one.
        m_world.reset();
        ForgetAll();
        WriteStored(Catalogue({{Icon("a.png"), ""}}, {}));
        Serve(kCataloguePath, c.body);
        LogCapture log;
        Start();
        EXPECT_TRUE(log.Contains("cross promo : load json  success")) << "the server answered";
        EXPECT_EQ(Warnings(log), 1);
        EXPECT_EQ(StoredText(), Catalogue({{Icon("a.png"), ""}}, {}));
        EXPECT_FALSE(Manager().IsDownloading());
        const int asked = TimesAsked(kCataloguePath);
        // The same moment as the first attempt. Unlike a failed fetch, an answered one counts
        // towards the interval even though its text was useless.
        Change("play");
        EXPECT_TRUE(log.Contains("cross promo : try to load json, but interval too short"));
        EXPECT_EQ(TimesAsked(kCataloguePath), asked);
    }
}

TEST_F(CrossPromoManagerTest, ACatalogueOverItsBodyLimitFails) {
    std::string big = Catalogue({{Icon("a.png"), ""}}, {});
    // The padding goes in before the closing brace, so the text stays valid JSON and nothing but
    // its size can make it fail.
    big.insert(big.size() - 1,
               ",\"pad\":\"" + std::string(Velmora::Platform::HttpClient::kCatalogueBodyLimit, 'x') + "\"");
    ServeCatalogue({{Icon("a.png"), ""}}, {});
    // Replaces only the catalogue. The icon is still served, so the zero requests for it below
    // come from the refusal and not from a lack of something to fetch.
    Serve(kCataloguePath, big);
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("cross promo : Json Load Failed"));
    EXPECT_EQ(StoredText(), R"({"banners":[],"popups":[]})");
    EXPECT_EQ(TimesAsked("/icons/a.png"), 0);
}

TEST_F(CrossPromoManagerTest, ABrokenIconAbandonsTheUpdateAndKeepsTheStoredCatalogue) {
    struct Case {
        const char* name;
        // The length is given for the first case because the bytes contain a zero, where a plain
        // literal would end: six letters and three more bytes make 9.
        std::string bytes;
        int status;
    } cases[] = {
        {"not_a_picture", std::string("GIF89a\0\1\2", 9), 200},
        {"missing", "gone", 404},
        {"too_large", std::string(Velmora::Platform::HttpClient::kImageBodyLimit + 1, '\x89'), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_world.reset();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ForgetAll();
        ServeCatalogue({{Icon("a.png"), ""}, {Icon("bad.png"), ""}}, kPopups);
        // Must follow ServeCatalogue, which has just put a good picture at this path. a.png stays
        // good and comes first in the list, so it is already written when the second icon fails.
        Serve("/icons/bad.png", c.bytes, c.status);
        // ForgetAll clears the answers but not the server's record of requests, which runs on
        // through the cases; hence the counts are compared as differences.
        const int asked = TimesAsked("/icons/bad.png");
        const int askedPopup = TimesAsked("/icons/p.png");
        LogCapture log;
        Start();
        EXPECT_EQ(TimesAsked("/icons/bad.png"), asked + 1);
        EXPECT_TRUE(log.Contains("cross promo : Load Failed"));
        EXPECT_FALSE(log.Contains("Image popup total")) << "the pop-up icons are not fetched";
        EXPECT_FALSE(log.Contains("refresh stored json"));
        EXPECT_EQ(TimesAsked("/icons/p.png"), askedPopup);
        EXPECT_EQ(StoredText(), R"({"banners":[],"popups":[]})");
        EXPECT_TRUE(Stored("a.png")) << "written icons stay";
        EXPECT_FALSE(Stored("bad.png"));
        EXPECT_EQ(Persister().LastTimeLoad(), 0);
        EXPECT_FALSE(Banner().IsVisible());
        EXPECT_FALSE(Manager().IsDownloading());
    }
}

TEST_F(CrossPromoManagerTest, AnIconThatCannotBeFetchedSafelyAbandonsTheUpdate) {
    // Each of these gives no usable answer at all, in contrast to the test above, where the server
    // does answer but with the wrong thing.
    enum class Trouble { slow, redirectLoop, redirectToAFile };
    struct Case {
        const char* name;
        Trouble trouble;
        const char* errorPart;
    } cases[] = {
        {"slow", Trouble::slow, "timed out"},
        {"redirect_loop", Trouble::redirectLoop, "too many redirects"},
        {"redirect_to_a_file", Trouble::redirectToAFile, "address refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_world.reset();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ForgetAll();
        ServeCatalogue({{Icon("a.png"), ""}, {Icon("bad.png"), ""}}, kPopups);
        // The gate is never opened here, so the held answer waits until the server stops, long
        // after the client has timed out.
        if (c.trouble == Trouble::slow) Hold("/icons/bad.png");
        // The icon redirects to its own address, so the client runs into its redirect limit.
        if (c.trouble == Trouble::redirectLoop) Redirect("/icons/bad.png", Icon("bad.png"));
        // A picture that exists, so that only the refusal keeps it out.
        if (c.trouble == Trouble::redirectToAFile) {
            std::ofstream(m_dir / "local.png", std::ios::binary) << Png({0, 1, 0, 1});
            Redirect("/icons/bad.png", "file://" + (m_dir / "local.png").string());
        }
        const int askedPopup = TimesAsked("/icons/p.png");
        LogCapture log;
        Start();
        const std::vector<std::string> lines = Lines(log);
        ASSERT_FALSE(lines.empty());
        // Being the last line, it also shows that the pop-up list was never started after the
        // failure.
        EXPECT_TRUE(lines.back().starts_with("cross promo : Load Failed")) << lines.back();
        EXPECT_NE(lines.back().find(c.errorPart), std::string::npos) << lines.back();
        EXPECT_EQ(StoredText(), R"({"banners":[],"popups":[]})");
        EXPECT_TRUE(Stored("a.png"));
        EXPECT_FALSE(Stored("bad.png"));
        EXPECT_EQ(TimesAsked("/icons/p.png"), askedPopup) << "the pop-up icons are not fetched";
        EXPECT_EQ(Persister().LastTimeLoad(), 0);
    }
}

TEST_F(CrossPromoManagerTest, AnUnsafeFileNameIsSkippedAndNothingIsWrittenOutsideTheFolder) {
    // The first name has encoded slashes that would decode to steps up the folder tree, the second
    // begins with a dot, and the third is 124 characters long. The good entry comes last to show
    // that a skip does not end the list.
    const Entries banners{{Url("/..%2F..%2Fptddata.txt"), ""},
                          {Url("/icons/.hidden"), ""},
                          {Url("/icons/" + std::string(120, 'n') + ".png"), ""},
                          {Icon("good.png"), "https://example.com/good"}};
    ServeCatalogue(banners, {});
    LogCapture log;
    Start();
    EXPECT_EQ(Warnings(log), 3) << "one per skipped entry";
    EXPECT_EQ(Asked(), (std::vector<std::string>{kCataloguePath, "/icons/good.png"}))
        << "the skipped are not fetched";
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"crosspromo", "crosspromo.txt", "crosspromo/good.png",
                                                     "ptddata.txt"}));
    EXPECT_EQ(ReadAll(m_dir / "ptddata.txt").find("PNG"), std::string::npos) << "the game's save is its own";
    // The catalogue is taken; the skipped apps show no icon.
    EXPECT_EQ(Persister().StoredData().banners.size(), 4u);
    // The slots stand for entries 0 to 2, all of them skipped. good.png is entry 3, so it has no
    // slot, and the entries do not move up to fill the gaps.
    EXPECT_FALSE(Slot(0).IsShown());
    EXPECT_FALSE(Slot(1).IsShown());
    EXPECT_FALSE(Slot(2).IsShown());
}

TEST_F(CrossPromoManagerTest, AHostileCatalogueMakesAtMostFiftyRequestsAList) {
    Entries many;
    for (int i = 0; i < 500; ++i) many.push_back({Icon("i" + std::to_string(i) + ".png"), ""});
    // Both lists get the same 500 addresses. The pop-up list therefore names icons the banner list
    // has just stored, and it adds no requests: the total is the catalogue plus kMaxEntries, not
    // twice that.
    ServeCatalogue(many, many);
    Start();
    EXPECT_EQ(Asked().size(), 1u + CrossPromoPersister::kMaxEntries) << "the same fifty in both lists";
    EXPECT_EQ(Persister().StoredData().banners.size(), CrossPromoPersister::kMaxEntries);
}

TEST_F(CrossPromoManagerTest, TheIntervalAndTheOneDownloadAtATime) {
    ServeCatalogue(kBanners, kPopups);
    LogCapture log;
    // Open instead of Start, because Start would wait for the end of the download and leave
    // nothing to collide with.
    Open("menu");
    // The catalogue and three icons, one request at a time: not over in one frame.
    ASSERT_TRUE(Manager().IsDownloading());
    Manager().DownloadJson();
    EXPECT_TRUE(log.Contains("cross promo : try to load json, but still downloading last request"));
    WaitForDownload();
    EXPECT_EQ(TimesAsked(kCataloguePath), 1);
    struct Attempt {
        // Added to the clock as the previous attempt left it. Counted from the first download the
        // attempts fall at 1800, 3599, 3600 and 3610 seconds: the third is the first to fetch, and
        // the fourth comes only 10 seconds after that. A refused attempt must not restart the
        // interval, or the one at 3600 would be refused too.
        std::int64_t after;
        bool fetches;
    } attempts[] = {{1800, false}, {1799, false}, {1, true}, {10, false}};
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.after);
        Later(a.after);
        log.Clear();
        const int before = TimesAsked(kCataloguePath);
        Change("play");
        EXPECT_EQ(TimesAsked(kCataloguePath) - before, a.fetches ? 1 : 0);
        EXPECT_EQ(log.Contains("cross promo : try to load json, but interval too short"), !a.fetches);
    }
}

TEST_F(CrossPromoManagerTest, ARestartShowsTheStoredCatalogueAtOnceWithoutTheServer) {
    ServeCatalogue(kBanners, kPopups);
    Start();
    StopServer();
    m_world.reset();
    LogCapture log;
    // Checked before waiting for the download, so what the views show can only come from the data
    // folder.
    Open("menu");
    EXPECT_EQ(Persister().StoredData().banners.size(), 2u);
    EXPECT_TRUE(Slot(0).IsShown());
    EXPECT_TRUE(Slot(1).IsShown());
    EXPECT_EQ(PopIcon().m_url, "https://example.com/p");
    // 18 frames of 0.125 seconds, after which the strip must be up whatever has become of the
    // request.
    Seconds(2.25f);
    EXPECT_TRUE(Banner().IsVisible());
    WaitForDownload();
    EXPECT_TRUE(log.Contains("cross promo : Json Load Failed")) << "the server is down";
    EXPECT_EQ(StoredText(), Catalogue(kBanners, kPopups));
    EXPECT_TRUE(Banner().IsVisible());
}

TEST_F(CrossPromoManagerTest, WithAdsOffThePopUpNeverOpensButTheBannerShows) {
    // Catalogue and icons are already on disk, so the pop-up has something to show and only the
    // ads switch can keep it closed.
    WriteStored(Catalogue({{Icon("a.png"), ""}}, {{Icon("p.png"), ""}}));
    WriteIcon("a.png");
    WriteIcon("p.png");
    Open("menu_ads_off");
    EXPECT_FALSE(Manager().IsSystemAdsOn()) << "told by the game system";
    Seconds(2.5f);
    EXPECT_TRUE(Banner().IsVisible());
    // A new world opened at "menu" has ads on, so this return checks that the setting taken from
    // the first scene outlasts two scene changes.
    Open("play");
    Open("menu");
    Seconds(3.0f);
    EXPECT_FALSE(Popup().IsVisible());
    SendFromScene("ev_promo");
    Step(2);
    EXPECT_FALSE(Popup().IsVisible()) << "not even on request from a scene";
}

TEST_F(CrossPromoManagerTest, WithAdsOffADownloadedCatalogueShowsItsBannerAndNoPopUp) {
    ServeCatalogue(kBanners, kPopups);
    Open("menu_ads_off");
    WaitForDownload();
    ASSERT_EQ(Persister().StoredData().popups.size(), 1u);
    EXPECT_TRUE(Banner().IsVisible());
    Later(3600);
    // Open does not wait, so the download that "play" asks for may still be out when "menu" opens;
    // Change then waits for it.
    Open("play");
    Change("menu");
    Seconds(3.0f);
    EXPECT_TRUE(Banner().IsVisible());
    EXPECT_FALSE(Popup().IsVisible());
    SendFromScene("ev_promo");
    Step(2);
    EXPECT_FALSE(Popup().IsVisible());
}

TEST_F(CrossPromoManagerTest, AScenesComponentOpensThePopUpAtOnceInAnyScene) {
    WriteStored(Catalogue({}, {{Icon("p.png"), ""}}));
    WriteIcon("p.png");
    Open("menu");
    EXPECT_TRUE(Manager().IsSystemAdsOn());
    Open("other");
    Step(2);
    EXPECT_FALSE(Popup().IsVisible()) << "not a pop-up scene";
    // An event with another id goes the same way and must do nothing, so it is the id that opens
    // the pop-up below.
    SendFromScene("ev_other");
    Step();
    EXPECT_FALSE(Popup().IsVisible());
    SendFromScene("ev_promo");
    // No frame is stepped in between: the pop-up has to open within the broadcast itself.
    EXPECT_TRUE(Popup().IsVisible());
}

TEST_F(CrossPromoManagerTest, TheStoreBuildChoosesItsAddressAndAnEmptyOneFetchesNothing) {
    Start();
    EXPECT_EQ(Manager().JsonUrl(), Url(kCataloguePath));
    // Has no effect until StartSystem chooses the address again, so the Amazon address is used
    // first and the empty one is met only on the last start.
    Manager().m_jsonUrlAndroid.clear();
    Velmora::Pretend::PtdSystem* system =
        Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::Pretend::PtdSystem>();
    system->IsAmazon = true;
    // Starting again also asks for a download. It goes out at once because the server had no
    // catalogue for the first one, and a failed fetch sets no interval.
    Manager().StartSystem(*Velmora::Core::VelEngine::Instance());
    EXPECT_EQ(Manager().JsonUrl(), Url("/amazon.json"));
    WaitForDownload();
    EXPECT_EQ(TimesAsked("/amazon.json"), 1);
    system->IsAmazon = false;
    LogCapture log;
    Manager().StartSystem(*Velmora::Core::VelEngine::Instance());
    EXPECT_EQ(Manager().JsonUrl(), "");
    EXPECT_TRUE(log.Contains("cross promo : empty json url"));
    // A few frames in which a request could still have gone out; the exact list of paths below
    // shows that none did.
    Step(4);
    EXPECT_FALSE(Manager().IsDownloading());
    EXPECT_EQ(Asked(), (std::vector<std::string>{kCataloguePath, "/amazon.json"}));
}

}  // namespace
}  // namespace CrossPromo::Testing
