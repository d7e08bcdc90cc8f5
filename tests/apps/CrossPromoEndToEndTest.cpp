// The game binary headless on its real content with a catalogue stored by an earlier run: the
// menu's banner strip slides in with the stored icons, a tap on one hands its link to the
// platform's opener, and the shipped content, having no catalogue address, fetches nothing.
// Then a copy of the content whose catalogue address names a real server on 127.0.0.1: the
// first run fetches the catalogue and its icons and shows them, a second run with the server
// gone shows the same banner from what the first one stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Texture2D.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/FileText.h"
#include "support/LocalHttpServer.h"
#include "support/RunOutput.h"
#include "support/ScreenshotPicture.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::Json;

class CrossPromoEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("treatworks-crosspromo-e2e-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data" / "crosspromo");
        Testing::GiveConsent(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    void WriteIcon(const std::string& name, const Platform::Color& colour) {
        const auto png = Platform::Texture2D(64, 64, colour).EncodeToPng();
        std::ofstream(m_dir / "data" / "crosspromo" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    fs::path m_dir;
};

// A tapped icon's link leaves the game: the grown-ups' gate asks first and nothing opens until
// it is passed (passing it is tested with the gate itself).
TEST_F(CrossPromoEndToEndTest, TheMenuShowsTheStoredAppsAndATapAsksTheGateForTheirLink) {
    const std::string catalogue =
        R"({"banners":[{"img":"https://cdn.example.com/apps/red.png?raw=1","url":"https://example.com/red"},)"
        R"({"img":"https://cdn.example.com/apps/blue.png","url":"market://details?id=com.example.blue"}],"popups":[]})";
    std::ofstream(m_dir / "data" / "crosspromo.txt") << catalogue;
    WriteIcon("red.png", {1, 0, 0, 1});
    WriteIcon("blue.png", {0, 0, 1, 1});
    // The banner slides in 2 s after start (frame 40 at 0.05 s); the tap comes at 4 s.
    std::ofstream(m_dir / "input.json")
        << R"({"events": [{"frame": 80, "type": "tap", "target": "Views/Banner/Slot1"}]})";

    const Testing::CommandRun run = Testing::RunTreatworks(
        "--headless --content " + std::string(VELMORA_CONTENT_DIR) + " --scene menu --dt 0.05 --frames 100 --seed 1" +
        " --data-dir " + (m_dir / "data").string() + " --input " + (m_dir / "input.json").string() +
        " --dump " + (m_dir / "dump.json").string() + " --screenshots " + (m_dir / "shots").string() + " --every 70");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("cross promo : empty json url"), std::string::npos) << "the shipped content fetches nothing";
    EXPECT_EQ(run.output.find("link not opened"), std::string::npos) << run.output;
    EXPECT_EQ(Testing::ReadText(m_dir / "data" / "crosspromo.txt"), catalogue) << "a stored catalogue is never rewritten by a start";

    Json dump;
    ASSERT_TRUE(Platform::JsonText::Parse(Testing::ReadText(m_dir / "dump.json"), dump));
    EXPECT_TRUE(Testing::FindDumped(dump, "LinkGateView").entry.value("activeInHierarchy", false))
        << "the tap shows the gate";
    const auto banner = Testing::FindDumped(dump, "Views/Banner");
    ASSERT_TRUE(banner.found);
    EXPECT_TRUE(banner.entry["activeInHierarchy"].get<bool>());
    struct Slot {
        const char* path;
        bool shown;
        const char* sprite;
    } slots[] = {{"Views/Banner/Slot0/PlaceHolder/Icon", true, "crosspromo/red.png"},
                 {"Views/Banner/Slot1/PlaceHolder/Icon", true, "crosspromo/blue.png"},
                 {"Views/Banner/Slot2/PlaceHolder/Icon", false, ""},
                 {"Views/Banner/Slot3/PlaceHolder/Icon", false, ""}};
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.path);
        const auto icon = Testing::FindDumped(dump, s.path);
        ASSERT_TRUE(icon.found);
        EXPECT_EQ(icon.entry["activeInHierarchy"].get<bool>(), s.shown);
        if (s.shown) {
            EXPECT_EQ(icon.entry["sprite"], s.sprite);
        }
    }

    // On screen before the tap (the gate's shade covers it after): the two icons' colours in
    // the lower strip, red left of blue.
    const Testing::Picture shot = Testing::ReadPng(m_dir / "shots" / "frame_000070.png");
    ASSERT_GT(shot.width, 0);
    int redX = -1, blueX = -1;
    for (int y = shot.height - 200; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint8_t* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
            if (p[0] > 230 && p[1] < 30 && p[2] < 30 && redX < 0) redX = x;
            if (p[0] < 30 && p[1] < 30 && p[2] > 230 && blueX < 0) blueX = x;
        }
    }
    EXPECT_GE(redX, 0) << "the red icon is drawn in the strip";
    EXPECT_GT(blueX, redX) << "the blue icon to its right";
}

// Counts the pixels of a square of side 2 * reach + 1 around the centre of a dumped object
// (world positions count up from the bottom of the screen) that are close to colour.
int PixelsNear(const Testing::Picture& shot, const Json& object, const Platform::Color& colour, int reach) {
    const int cx = static_cast<int>(object["worldPos"][0].get<float>() + 0.5f);
    const int cy = shot.height - static_cast<int>(object["worldPos"][1].get<float>() + 0.5f);
    const int want[3] = {static_cast<int>(colour.r * 255), static_cast<int>(colour.g * 255),
                         static_cast<int>(colour.b * 255)};
    int seen = 0;
    for (int y = cy - reach; y <= cy + reach; ++y) {
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
            const std::uint8_t* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
            bool close = true;
            for (int c = 0; c < 3; ++c) close = close && std::abs(p[c] - want[c]) < 40;
            seen += close;
        }
    }
    return seen;
}

class CrossPromoServedEndToEndTest : public CrossPromoEndToEndTest {
protected:
    static constexpr Platform::Color kRed{0.95f, 0.1f, 0.1f, 1}, kBlue{0.1f, 0.2f, 0.95f, 1},
        kGreen{0.1f, 0.8f, 0.2f, 1};

    void SetUp() override {
        CrossPromoEndToEndTest::SetUp();
        // Nothing of the cross promotion yet (the consent is given, as after an earlier run).
        fs::remove_all(m_dir / "data" / "crosspromo");
        m_server = std::make_unique<Testing::LocalHttpServer>();
        m_server->Routes().Get("/catalogue.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m_catalogueMutex);
            res.set_content(m_catalogue, "application/json");
        });
        const std::pair<const char*, Platform::Color> icons[] = {{"/icons/red.png", kRed},
                                                                 {"/icons/blue.png", kBlue},
                                                                 {"/icons/green.png", kGreen}};
        for (const auto& [path, colour] : icons) {
            const std::vector<std::uint8_t> png = Platform::Texture2D(64, 64, colour).EncodeToPng();
            const std::string bytes(png.begin(), png.end());
            m_server->Routes().Get(path, [bytes](const httplib::Request&, httplib::Response& res) {
                res.set_content(bytes, "image/png");
            });
        }
        ASSERT_TRUE(m_server->Start());
        {
            std::lock_guard<std::mutex> lock(m_catalogueMutex);
            m_catalogue = R"({"banners":[{"img":")" + m_server->Url("/icons/red.png?raw=1") +
                          R"(","url":"https://example.com/red"},{"img":")" + m_server->Url("/icons/blue.png") +
                          R"(","url":"https://example.com/blue"}],"popups":[{"img":")" +
                          m_server->Url("/icons/green.png") + R"(","url":"https://example.com/green"}]})";
        }

        // The built content, its catalogue address naming the server.
        m_content = m_dir / "content";
        fs::copy(VELMORA_CONTENT_DIR, m_content, fs::copy_options::recursive);
        const fs::path tmpl = m_content / "templates" / "crosspromo.json";
        const std::string text = Testing::ReadText(tmpl);
        const std::regex android(R"re("m_jsonUrlAndroid"\s*:\s*"")re");
        ASSERT_TRUE(std::regex_search(text, android)) << "the shipped template has an empty Android address";
        std::ofstream(tmpl, std::ios::trunc)
            << std::regex_replace(text, android, "\"m_jsonUrlAndroid\": \"" + m_server->Url("/catalogue.json") + "\"");
    }

    std::string Catalogue() {
        std::lock_guard<std::mutex> lock(m_catalogueMutex);
        return m_catalogue;
    }

    Testing::CommandRun Run(const std::string& name, int frames) {
        return Testing::RunTreatworks("--headless --content " + m_content.string() +
                                      " --scene menu --dt 0.05 --seed 1 --frames " + std::to_string(frames) +
                                      " --data-dir " + (m_dir / "data").string() + " --dump " +
                                      (m_dir / (name + ".json")).string() + " --screenshot " +
                                      (m_dir / (name + ".png")).string());
    }

    // The two stored apps on screen, in their slots: red, then blue; the other slots empty.
    void ExpectBanner(const std::string& name) {
        Json dump;
        ASSERT_TRUE(Platform::JsonText::Parse(Testing::ReadText(m_dir / (name + ".json")), dump));
        const Testing::Picture shot = Testing::ReadPng(m_dir / (name + ".png"));
        ASSERT_GT(shot.width, 0);
        struct Slot {
            const char* path;
            bool shown;
            Platform::Color colour;
        } slots[] = {{"Views/Banner/Slot0/PlaceHolder/Icon", true, kRed},
                     {"Views/Banner/Slot1/PlaceHolder/Icon", true, kBlue},
                     {"Views/Banner/Slot2/PlaceHolder/Icon", false, {}},
                     {"Views/Banner/Slot3/PlaceHolder/Icon", false, {}}};
        for (const Slot& s : slots) {
            SCOPED_TRACE(s.path);
            const auto icon = Testing::FindDumped(dump, s.path);
            ASSERT_TRUE(icon.found);
            EXPECT_EQ(icon.entry["activeInHierarchy"].get<bool>(), s.shown);
            if (!s.shown) continue;
            // A square of 21 x 21 in the middle of the icon, which a shake tilts only a little.
            EXPECT_GE(PixelsNear(shot, icon.entry, s.colour, 10), 21 * 21 * 9 / 10);
            EXPECT_EQ(PixelsNear(shot, icon.entry, s.path == slots[0].path ? kBlue : kRed, 10), 0);
        }
    }

    fs::path m_content;
    std::mutex m_catalogueMutex;
    // Red and blue in the banner, green in the pop-up; the red one's address ends in ?raw=1.
    std::string m_catalogue;
    std::unique_ptr<Testing::LocalHttpServer> m_server;
};

TEST_F(CrossPromoServedEndToEndTest, TheMenuFetchesTheCatalogueShowsItAndShowsItAgainWithoutTheServer) {
    // The download needs a few frames; 200 leave it plenty on a busy machine.
    const Testing::CommandRun first = Run("first", 200);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("cross promo : refresh stored json"), std::string::npos) << first.output;
    EXPECT_EQ(Testing::ReadText(m_dir / "data" / "crosspromo.txt"), Catalogue());
    for (const char* path : {"/catalogue.json", "/icons/red.png", "/icons/blue.png", "/icons/green.png"})
        EXPECT_EQ(m_server->RequestCount(path), 1u) << path;
    const std::pair<const char*, Platform::Color> files[] = {{"red.png", kRed}, {"blue.png", kBlue}, {"green.png", kGreen}};
    for (const auto& [file, colour] : files) {
        SCOPED_TRACE(file);
        const Testing::Picture icon = Testing::ReadPng(m_dir / "data" / "crosspromo" / file);
        ASSERT_EQ(icon.width, 64) << "stored as a picture";
        EXPECT_NEAR(icon.rgba[0], colour.r * 255, 1.0);
        EXPECT_NEAR(icon.rgba[1], colour.g * 255, 1.0);
        EXPECT_NEAR(icon.rgba[2], colour.b * 255, 1.0);
    }
    ExpectBanner("first");

    // The server is gone; the stored catalogue shows as soon as the strip slides in (2 s).
    m_server.reset();
    const Testing::CommandRun second = Run("second", 60);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("cross promo : Json Load Failed"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("refresh stored json"), std::string::npos);
    EXPECT_EQ(Testing::ReadText(m_dir / "data" / "crosspromo.txt"), Catalogue()) << "kept as the first run left it";
    ExpectBanner("second");
}

}  // namespace
}  // namespace Velmora
