// The game in a real window on a virtual X display: opens, draws, takes a screenshot and
// quits from an input script.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/PngCodec.h"

namespace {

int RunShell(const std::string& command, std::string& output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof(buf), pipe)) > 0) output.append(buf, n);
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowSmokeTest, OpensTheWindowDrawsTakesAScreenshotAndQuitsFromTheScript) {
    std::string probe;
    ASSERT_EQ(RunShell("command -v xvfb-run", probe), 0) << "xvfb-run is missing: run scripts/install-deps";

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream script(dir / "input.json");
        script << R"({"events": [ {"frame": 5, "type": "tap", "target": "Canvas/Main/TapButton"},
                                  {"frame": 8, "type": "key", "key": "F3"},
                                  {"frame": 20, "type": "quit"} ]})";
    }
    const std::filesystem::path shot = dir / "shot.png", dump = dir / "dump.json";
    std::string output;
    // The window path loads the X11 and D-Bus client libraries, whose one-time allocations the
    // leak checker reports once they are unloaded at exit; leaks of our own code are checked by
    // every headless run.
    const int code = RunShell("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" xvfb-run -a -s '-screen 0 720x1280x24' " + std::string(VELMORA_TREATWORKS_BIN) +
                                  " --content " + VELMORA_CONTENT_DIR + " --scene demo --size 360x640 --dt 0.02" +
                                  " --data-dir " + (dir / "data").string() + " --input " + (dir / "input.json").string() +
                                  " --screenshot " + shot.string() + " --dump " + dump.string(),
                              output);
    ASSERT_EQ(code, 0) << output;

    std::ifstream in(shot, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(Velmora::Platform::PngCodec::Decode(png, w, h, rgba)) << "screenshot " << shot;
    EXPECT_EQ(w, 360);
    EXPECT_EQ(h, 640);
    // The middle of the lower screen shows the scene, not the cleared black.
    const std::size_t at = (static_cast<std::size_t>(h) * 3 / 4 * w + static_cast<std::size_t>(w) / 8) * 4;
    EXPECT_GT(rgba[at] + rgba[at + 1] + rgba[at + 2], 200) << "scene drawn";

    std::ifstream dumpIn(dump);
    std::stringstream ss;
    ss << dumpIn.rdbuf();
    Velmora::Platform::Json j;
    ASSERT_TRUE(Velmora::Platform::JsonText::Parse(ss.str(), j)) << ss.str();
    EXPECT_EQ(j["frame"], 20) << "quit by the script";
    std::filesystem::remove_all(dir);
}

}  // namespace
