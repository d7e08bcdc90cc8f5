// The game binary headless on its real content with a catalogue stored by an earlier run: the
// menu's banner strip slides in with the stored icons, a tap on one hands its link to the
// platform's opener, and the shipped content, having no catalogue address, fetches nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Texture2D.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/FileText.h"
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

}  // namespace
}  // namespace Velmora
