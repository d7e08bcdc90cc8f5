// The treat picker played by the real binary, headless, the way a child finds it: the menu's
// play button opens it, each of its three pictures opens its maker, whose back button comes
// back to it, and its own back button goes to the menu. Every step is read from the scene dump
// of a run that stops just after it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/Json.h"
#include "support/CommandRun.h"
#include "support/ConsentGiven.h"
#include "support/FileText.h"
#include "support/RunOutput.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Platform::Json;

constexpr const char* kBack = "Canvas/Main/BackButton";

struct Treat {
    const char* picture;  // its object under Canvas/Main of the picker
    const char* scene;
};

const Treat kTreats[] = {{"Slushy", "slushy"}, {"Popsicle", "popsicle"}, {"Scoop", "scoop"}};

void PrintTo(const Treat& t, std::ostream* os) {
    *os << t.picture;
}

std::string Tap(int frame, const std::string& target) {
    return "{\"frame\": " + std::to_string(frame) + ", \"type\": \"tap\", \"target\": \"" + target + "\"}";
}
std::string Hold(int frame, const std::string& target, int frames) {
    return "{\"frame\": " + std::to_string(frame) + ", \"type\": \"hold\", \"target\": \"" + target +
           "\", \"frames\": " + std::to_string(frames) + "}";
}

class PickerEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '-';
        m_dir = fs::temp_directory_path() / ("velmora-picker-e2e-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A run from the menu on fresh data with these events (comma-separated), ended after the
    // given frame; the scene dump it left. Any warning or error fails the test.
    Json Run(const std::string& events, int frames) {
        const fs::path script = m_dir / "input.json", dump = m_dir / "dump.json", data = m_dir / "data";
        fs::remove_all(data);
        Velmora::Testing::GiveConsent(data);
        fs::remove(dump);
        std::ofstream(script) << "{\"events\": [" << events << "]}\n";
        const Testing::CommandRun run = Testing::RunTreatworks(
            "--headless --dt 0.05 --seed 1 --size 270x480 --log-level warning --frames " +
            std::to_string(frames) + " --data-dir " + data.string() + " --input " + script.string() +
            " --dump " + dump.string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
        return Testing::ReadJson(dump);
    }
    static std::string Scene(const Json& dump) {
        return dump.contains("scene") && dump["scene"].is_string() ? dump["scene"].get<std::string>()
                                                                   : "<none>";
    }

    fs::path m_dir;
};

// The play button is let go on frame 4 and the picker is live from frame 5.
TEST_F(PickerEndToEndTest, ThePlayButtonOpensThePickerWithThreeBigPicturesAndItsBackButtonGoesToTheMenu) {
    const std::string play = Tap(3, "Canvas/PlayButton");
    const Json picker = Run(play, 6);
    ASSERT_EQ(Scene(picker), "picker") << "the play button leads to the treat picker";
    for (const Treat& t : kTreats) {
        const Testing::DumpedObject o = Testing::FindDumped(picker, std::string("Canvas/Main/") + t.picture);
        ASSERT_TRUE(o.found) << t.picture;
        EXPECT_TRUE(o.entry["activeInHierarchy"].get<bool>()) << t.picture;
        EXPECT_EQ(o.entry["sprite"], std::string("art/picker/") + t.scene) << t.picture;
        // Big enough for a small hand to hit without aiming.
        EXPECT_GE(o.entry["size"][0].get<float>(), 300.0f) << t.picture;
        EXPECT_GE(o.entry["size"][1].get<float>(), 300.0f) << t.picture;
    }
    EXPECT_TRUE(Testing::FindDumped(picker, kBack).found);

    EXPECT_EQ(Scene(Run(play + ", " + Tap(6, kBack), 9)), "menu")
        << "the picker's back button leads to the menu";
}

class PickerTreatTest : public PickerEndToEndTest, public ::testing::WithParamInterface<Treat> {};

// Pressed on frame 6 and held until frame 20: the picture squashes under the finger and springs
// back while it is still held; only letting go (frame 20) opens the maker, whose back button
// (tapped on frame 25) brings the child back to the picker.
TEST_P(PickerTreatTest, APressSquashesThePictureLettingGoOpensItsMakerAndItsBackButtonReturns) {
    const Treat& t = GetParam();
    const std::string picture = std::string("Canvas/Main/") + t.picture;
    const std::string pick = Tap(3, "Canvas/PlayButton") + ", " + Hold(6, picture, 14);

    const Json pressed = Run(pick, 8);
    ASSERT_EQ(Scene(pressed), "picker");
    const Testing::DumpedObject squashed = Testing::FindDumped(pressed, picture);
    ASSERT_TRUE(squashed.found);
    EXPECT_LT(squashed.entry["scale"][0].get<float>(), 0.95f) << "the picture answers the press at once";

    const Json held = Run(pick, 19);
    ASSERT_EQ(Scene(held), "picker") << "a press alone opens nothing";
    const Testing::DumpedObject sprung = Testing::FindDumped(held, picture);
    ASSERT_TRUE(sprung.found);
    EXPECT_NEAR(sprung.entry["scale"][0].get<float>(), 1.0f, 0.01f) << "the bounce settles while still held";

    EXPECT_EQ(Scene(Run(pick, 23)), t.scene) << "letting go of the picture opens its maker";
    EXPECT_EQ(Scene(Run(pick + ", " + Tap(25, kBack), 29)), "picker")
        << "the maker's back button returns to the picker";
}

INSTANTIATE_TEST_SUITE_P(EveryTreat, PickerTreatTest, ::testing::ValuesIn(kTreats),
                         [](const ::testing::TestParamInfo<Treat>& info) { return info.param.picture; });

}  // namespace
}  // namespace Velmora
