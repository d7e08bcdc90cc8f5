// The drawing demo of the content folder, played headless by the real binary with its input
// script: a red circle, a yellow crayon that rests on one point, and a brisk blue line are
// drawn on the paper; the screenshot shows the crayons' colours along their paths and white
// paper off them, and "new page" gives a clean sheet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/PngCodec.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/FileText.h"
#include "support/ScreenshotPicture.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::Json;
using Testing::CommandRun;
using Testing::RunTreatworks;

using Testing::Picture;
using Testing::ReadPng;

struct Rgb {
    int r, g, b;
};

// The colour at a screen point of the script (pixels, origin bottom-left).
Rgb At(const Picture& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(p.height - 1 - y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 30 && std::abs(a.g - b.g) <= 30 && std::abs(a.b - b.b) <= 30;
}

std::string Text(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

const Rgb kPaper{255, 255, 255};
const Rgb kRed{0xFF, 0x4F, 0x6D};
const Rgb kBlue{0x4F, 0x7B, 0xFF};
const Rgb kYellow{0xFF, 0xD9, 0x3F};

struct Spot {
    const char* what;
    int x, y;
    Rgb drawn;  // the colour once the script has drawn
};

// Points of the script's strokes (the pen tips' paths), of the heart it picks from the sticker strip
// and sticks on the page, and points of paper away from all of them.
const Spot kSpots[] = {
    {"circle top", 380, 1480, kRed},          {"circle right", 580, 1280, kRed},
    {"circle bottom", 380, 1080, kRed},       {"circle upper right", 521, 1421, kRed},
    {"line left", 200, 1560, kBlue},          {"line middle", 540, 1560, kBlue},
    {"line right", 880, 1560, kBlue},         {"where the yellow crayon rested", 800, 1020, kYellow},
    {"inside the circle", 380, 1280, kPaper}, {"right of the circle", 900, 1200, kPaper},
    {"under the line", 540, 1470, kPaper},    {"above the line", 540, 1640, kPaper},
    {"low on the page", 900, 700, kPaper},    {"the heart stuck on the page", 230, 880, kRed},
};

class DrawingDemoEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("velmora-drawing-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        Velmora::Testing::GiveConsent(m_dir / "data");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

TEST_F(DrawingDemoEndToEndTest, TheCrayonsDrawTheirColoursAlongTheirPathsAndANewPageIsClean) {
    const fs::path shots = m_dir / "shots";
    const CommandRun run = RunTreatworks(
        std::string("--headless --seed 1 --content ") + VELMORA_CONTENT_DIR +
        " --scene drawing_demo --data-dir " + (m_dir / "data").string() + " --input " + VELMORA_CONTENT_DIR +
        "/scripts/drawing_demo_input.json" + " --frames 340 --screenshots " + shots.string() +
        " --every 10 --dump " + (m_dir / "dump.json").string() + " --log-level warning");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;

    const Picture before = ReadPng(shots / "frame_000010.png");
    const Picture drawn = ReadPng(shots / "frame_000280.png");
    const Picture fresh = ReadPng(shots / "frame_000340.png");
    ASSERT_EQ(drawn.width, 1080);
    ASSERT_EQ(drawn.height, 1920);
    ASSERT_EQ(fresh.width, 1080);
    ASSERT_EQ(before.width, 1080);
    for (const Spot& s : kSpots) {
        EXPECT_TRUE(Near(At(before, s.x, s.y), kPaper))
            << s.what << " before drawing: " << Text(At(before, s.x, s.y));
        EXPECT_TRUE(Near(At(drawn, s.x, s.y), s.drawn)) << s.what << ": " << Text(At(drawn, s.x, s.y));
        EXPECT_TRUE(Near(At(fresh, s.x, s.y), kPaper))
            << s.what << " on the new page: " << Text(At(fresh, s.x, s.y));
    }

    // The new page is the scene opened afresh: every dot hidden again, the crayons home.
    const Json dump = Testing::ReadJson((m_dir / "dump.json").string());
    EXPECT_EQ(dump["scene"], "drawing_demo");
    int dots = 0, shown = 0;
    for (const Json& o : dump["objects"]) {
        const std::string path = o["path"].get<std::string>();
        if (path.rfind("Canvas/Main/Paper/Page/", 0) != 0) continue;
        ++dots;
        shown += o["activeInHierarchy"].get<bool>() ? 1 : 0;
    }
    EXPECT_GT(dots, 0);
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace Velmora
