// The camera button of each play scene, tapped in the real binary headless: the photo is kept
// in the data folder's gallery under the scene's prefix, shows exactly the frame the tap ended
// in (the headless screenshot of that frame), and the white flash comes only after it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/ScreenshotPicture.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Testing::Picture;
using Testing::ReadPng;

constexpr int kTapFrame = 20;  // down then, up (the release that takes the photo) a frame later
constexpr int kPhotoFrame = kTapFrame + 1;

// The colours of two pictures of one size are the same; alpha aside, since the photo is RGB and
// the screenshot keeps whatever alpha the drawing left in the image.
bool SameRgb(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return false;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3 && a.rgba[i] != b.rgba[i]) return false;
    return true;
}

double MeanGreen(const Picture& p) {
    double sum = 0;
    for (std::size_t i = 1; i < p.rgba.size(); i += 4) sum += p.rgba[i];
    return p.rgba.empty() ? 0.0 : sum / static_cast<double>(p.rgba.size() / 4);
}

class CaptureEndToEndTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("velmora-capture-e2e-" + std::to_string(::getpid()) + "-" + GetParam());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        std::ofstream(m_dir / "input.json")
            << R"({"events": [{"frame": )" << kTapFrame
            << R"(, "type": "tap", "target": "Canvas/Main/Camera/CameraButton"}]})";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs the scene for that many frames in a data folder of its own; the last frame's
    // screenshot goes to shot.png beside it.
    fs::path Run(int frames) {
        const fs::path run = m_dir / ("frames" + std::to_string(frames));
        Testing::GiveConsent(run / "data");
        const Testing::CommandRun r = Testing::RunTreatworks(
            std::string("--headless --content ") + VELMORA_CONTENT_DIR + " --scene " + GetParam() +
            " --seed 7 --dt 0.05 --size 270x480 --input " + (m_dir / "input.json").string() + " --frames " +
            std::to_string(frames) + " --data-dir " + (run / "data").string() + " --screenshot " +
            (run / "shot.png").string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
        return run;
    }
    static std::vector<fs::path> Photos(const fs::path& run) {
        std::vector<fs::path> photos;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(run / "data" / "gallery", ec)) photos.push_back(e.path());
        return photos;
    }

    fs::path m_dir;
};

TEST_P(CaptureEndToEndTest, TheCameraButtonKeepsThePictureOfItsFrameAndFlashesAfterIt) {
    EXPECT_TRUE(Photos(Run(kPhotoFrame - 1)).empty()) << "no photo before the button is let go";

    const fs::path run = Run(kPhotoFrame);
    const std::vector<fs::path> photos = Photos(run);
    ASSERT_EQ(photos.size(), 1u);
    const std::string name = photos[0].filename().string();
    const std::string prefix = "treatworks_" + GetParam() + "_";
    EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    EXPECT_EQ(name.size(), prefix.size() + 36 + 4) << name;
    const Picture photo = ReadPng(photos[0]);
    const Picture shot = ReadPng(run / "shot.png");
    ASSERT_EQ(photo.width, 270);
    ASSERT_EQ(photo.height, 480);
    EXPECT_TRUE(SameRgb(photo, shot)) << "the photo is the screenshot of the frame it was taken in";

    // A few frames on, the flash lightens the whole screen; the photo stays the only one.
    const fs::path later = Run(kPhotoFrame + 2);
    EXPECT_GT(MeanGreen(ReadPng(later / "shot.png")), MeanGreen(photo) + 20.0);
    EXPECT_EQ(Photos(later).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PlayScenes, CaptureEndToEndTest, ::testing::Values("slushy", "popsicle", "scoop"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace Velmora
