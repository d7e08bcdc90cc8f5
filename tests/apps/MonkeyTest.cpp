// A child let loose on the game: a fixed-seed stream of random taps, holds and drags with two
// fingers, across the menu and the slushy scene, run headless by the real executable. Nothing
// may crash, no sanitizer may report, no error may be logged, and the live objects may not grow
// once the game has warmed up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"

namespace {

// The screen the run uses: a quarter of the reference resolution keeps the software
// renderer cheap under the sanitizers while every pixel path still runs.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr int kGesturesPerShard = 5000;  // four shards: 20,000 gestures
constexpr int kCensusEvery = 400;

// SplitMix64: the same stream on every machine and standard library.
class Stream {
public:
    explicit Stream(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

private:
    std::uint64_t m_state;
};

struct Script {
    std::string text;
    long long lastFrame = 0;
};

std::string Pos(Stream& s) {
    return "[" + std::to_string(s.Below(kWidth)) + ", " + std::to_string(s.Below(kHeight)) + "]";
}

// Three fingers, each doing one gesture after another with short pauses; a census every few
// hundred frames.
Script MakeScript(std::uint64_t seed) {
    Stream s(seed);
    std::ostringstream out;
    out << "{\"events\": [\n";
    long long fingerFree[3] = {1, 2, 4};
    for (int g = 0; g < kGesturesPerShard; ++g) {
        const int finger = static_cast<int>(std::min_element(fingerFree, fingerFree + 3) - fingerFree);
        const long long frame = fingerFree[finger];
        const int kind = s.Below(10);
        long long ends;
        out << "{\"frame\": " << frame << ", \"pointer\": " << finger << ", ";
        if (kind < 5) {
            out << "\"type\": \"tap\", \"pos\": " << Pos(s);
            ends = frame + 1;
        } else if (kind < 7) {
            const int frames = s.Between(5, 60);  // up to 3 s: long enough to pour and to drink
            out << "\"type\": \"hold\", \"pos\": " << Pos(s) << ", \"frames\": " << frames;
            ends = frame + frames;
        } else {
            const int frames = s.Between(2, 25);
            out << "\"type\": \"drag\", \"from\": " << Pos(s) << ", \"to\": " << Pos(s) << ", \"frames\": " << frames;
            ends = frame + frames + 1;
        }
        out << "},\n";
        fingerFree[finger] = ends + 1 + s.Below(3);
    }
    const long long last = *std::max_element(fingerFree, fingerFree + 3) + 2;
    for (long long f = kCensusEvery; f < last; f += kCensusEvery) out << "{\"frame\": " << f << ", \"type\": \"census\"},\n";
    out << "{\"frame\": " << last << ", \"type\": \"quit\"}\n]}\n";
    return {out.str(), last};
}

struct Census {
    long long index;
    std::string scene;
    long long live;
};

class MonkeyTest : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyTest, RandomFingersNeverBreakTheGame) {
    const int shard = GetParam();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("velmora-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(shard));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const Script script = MakeScript(0x5EED0000u + static_cast<std::uint64_t>(shard));
    std::ofstream(dir / "input.json") << script.text;

    const Velmora::Testing::CommandRun run = Velmora::Testing::RunTreatworks(
        std::string("--headless --content ") + VELMORA_CONTENT_DIR + " --size " + std::to_string(kWidth) + "x" +
        std::to_string(kHeight) + " --dt 0.05 --seed " + std::to_string(shard) + " --log-level info" +
        " --data-dir " + (dir / "data").string() + " --input " + (dir / "input.json").string());
    const int code = run.exitCode;
    const std::string& output = run.output;
    std::filesystem::remove_all(dir);
    ASSERT_EQ(code, 0) << output.substr(output.size() > 20000 ? output.size() - 20000 : 0);

    std::vector<Census> census;
    std::istringstream lines(output);
    std::string line;
    std::vector<std::string> errors;
    while (std::getline(lines, line)) {
        if (line.rfind("[error]", 0) == 0 || line.find("Sanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos)
            errors.push_back(line);
        const auto at = line.find("census: scene ");
        if (at == std::string::npos) continue;
        const auto comma = line.find(", live objects ", at);
        ASSERT_NE(comma, std::string::npos) << line;
        census.push_back({static_cast<long long>(census.size()), line.substr(at + 14, comma - at - 14),
                          std::stoll(line.substr(comma + 15))});
    }
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();

    // Both scenes were played, and in each scene the live objects of the second half of the
    // run stay within what the first half (after a warm-up fifth) already reached.
    ASSERT_GE(census.size(), 20u);
    std::map<std::string, std::pair<long long, long long>> peaks;  // scene -> first half, second half
    const auto n = static_cast<long long>(census.size());
    for (const Census& c : census) {
        if (c.index < n / 5) continue;
        auto& peak = peaks[c.scene];
        (c.index < n * 3 / 5 ? peak.first : peak.second) = std::max(c.index < n * 3 / 5 ? peak.first : peak.second, c.live);
    }
    EXPECT_TRUE(peaks.count("menu")) << "the menu was never seen after warm-up";
    EXPECT_TRUE(peaks.count("slushy")) << "the slushy scene was never reached after warm-up";
    for (const auto& [scene, peak] : peaks) {
        if (peak.first == 0 || peak.second == 0) continue;  // seen in one half only
        std::string series;
        for (const Census& c : census)
            if (c.scene == scene) series += " " + std::to_string(c.live);
        EXPECT_LE(peak.second, peak.first + 8) << "live objects grow in " << scene << ":" << series;
    }
}

INSTANTIATE_TEST_SUITE_P(FourShards, MonkeyTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Shard" + std::to_string(info.param);
                         });

}  // namespace
