// A child let loose on the game: a fixed-seed stream of random taps, holds and drags with three
// fingers, run headless by the real executable, one run from each of the menu, the treat picker
// and every maker. Now and then a guiding finger walks the game's own way: back out of the maker,
// back to the menu, play, and a picture of the picker, so that every run keeps passing through
// the menu and the picker into all three makers and back. Nothing may crash, no sanitizer may
// report, no error may be logged, and the live objects of each scene may not grow once the game
// has warmed up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"

namespace {

// The screen the run uses: a quarter of the reference resolution keeps the software
// renderer cheap under the sanitizers while every pixel path still runs.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr int kGesturesPerShard = 3000;  // five shards: 15,000 gestures
constexpr int kGuideEvery = 75;          // random gestures between two walks of the guiding finger
constexpr int kGuidePointer = 3;         // the three random fingers are pointers 0 to 2
constexpr int kGuideStep = 20;           // frames between the guide's taps: each scene is live by then
constexpr int kCensusEvery = 200;

const char* const kScenes[] = {"menu", "picker", "slushy", "popsicle", "scoop"};
const char* const kPictures[] = {"Canvas/Main/Slushy", "Canvas/Main/Popsicle", "Canvas/Main/Scoop"};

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
    std::set<long long> guideEvents;  // indices in "events" of the guide's taps
};

std::string Pos(Stream& s) {
    return "[" + std::to_string(s.Below(kWidth)) + ", " + std::to_string(s.Below(kHeight)) + "]";
}

// The guide's walk, tapped by path. A tap whose object is not in the scene of the moment is
// skipped (with its log line): from a maker, Back leads to the picker and Back again to the menu;
// from the picker the first Back leads to the menu; Play then opens the picker from wherever the
// walk stands. A quarter of the walks stop in the menu, a quarter in the picker, the rest go on
// into a maker picked at random.
std::vector<std::string> GuideWalk(Stream& s) {
    std::vector<std::string> walk = {"Canvas/Main/BackButton", "Canvas/Main/BackButton"};
    const int stop = s.Below(4);
    if (stop >= 1) walk.emplace_back("Canvas/PlayButton");
    if (stop >= 2) walk.emplace_back(kPictures[s.Below(3)]);
    return walk;
}

// Three fingers, each doing one gesture after another with short pauses; the guide's walks;
// a census every few hundred frames.
Script MakeScript(std::uint64_t seed) {
    Stream s(seed);
    Script script;
    std::vector<std::string> events;
    long long fingerFree[3] = {1, 2, 4};
    for (int g = 0; g < kGesturesPerShard; ++g) {
        const int finger = static_cast<int>(std::min_element(fingerFree, fingerFree + 3) - fingerFree);
        const long long frame = fingerFree[finger];
        if (g % kGuideEvery == kGuideEvery - 1) {
            long long at = frame;
            for (const std::string& target : GuideWalk(s)) {
                script.guideEvents.insert(static_cast<long long>(events.size()));
                events.push_back("{\"frame\": " + std::to_string(at) +
                                 ", \"pointer\": " + std::to_string(kGuidePointer) +
                                 ", \"type\": \"tap\", \"target\": \"" + target + "\"}");
                at += kGuideStep;
            }
        }
        const int kind = s.Below(10);
        long long ends;
        std::string e =
            "{\"frame\": " + std::to_string(frame) + ", \"pointer\": " + std::to_string(finger) + ", ";
        if (kind < 5) {
            e += "\"type\": \"tap\", \"pos\": " + Pos(s);
            ends = frame + 1;
        } else if (kind < 7) {
            const int frames = s.Between(5, 60);  // up to 3 s: long enough to pour and to drink
            e += "\"type\": \"hold\", \"pos\": " + Pos(s) + ", \"frames\": " + std::to_string(frames);
            ends = frame + frames;
        } else {
            const int frames = s.Between(2, 25);
            e += "\"type\": \"drag\", \"from\": " + Pos(s) + ", \"to\": " + Pos(s) +
                 ", \"frames\": " + std::to_string(frames);
            ends = frame + frames + 1;
        }
        events.push_back(e + "}");
        fingerFree[finger] = ends + 1 + s.Below(3);
    }
    const long long last = *std::max_element(fingerFree, fingerFree + 3) + kGuideStep * 4 + 2;
    for (long long f = kCensusEvery; f < last; f += kCensusEvery)
        events.push_back("{\"frame\": " + std::to_string(f) + ", \"type\": \"census\"}");
    events.push_back("{\"frame\": " + std::to_string(last) + ", \"type\": \"quit\"}");

    std::ostringstream out;
    out << "{\"events\": [\n";
    for (std::size_t i = 0; i < events.size(); ++i)
        out << events[i] << (i + 1 < events.size() ? ",\n" : "\n");
    out << "]}\n";
    script.text = out.str();
    script.lastFrame = last;
    return script;
}

// The log line of a guide's tap that found no object in the scene of the moment.
bool IsGuideSkip(const std::string& line, const std::set<long long>& guideEvents) {
    static const std::string kStart = "[error] ", kEvents = ": /events/", kNoObject = "/target: no object \"",
                             kSkipped = "; event skipped";
    const auto at = line.find(kEvents);
    if (line.rfind(kStart, 0) != 0 || at == std::string::npos || line.size() < kSkipped.size() ||
        line.compare(line.size() - kSkipped.size(), kSkipped.size(), kSkipped) != 0)
        return false;
    std::size_t i = at + kEvents.size();
    long long index = 0;
    const std::size_t digits = i;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) index = index * 10 + (line[i] - '0');
    return i > digits && line.compare(i, kNoObject.size(), kNoObject) == 0 && guideEvents.count(index) > 0;
}

struct Census {
    long long index;
    std::string scene;
    long long live;
};

struct Shard {
    const char* scene;  // where the run starts
    std::uint64_t seed;
};

void PrintTo(const Shard& s, std::ostream* os) {
    *os << s.scene;
}

class MonkeyTest : public ::testing::TestWithParam<Shard> {};

TEST_P(MonkeyTest, RandomFingersNeverBreakTheGame) {
    const Shard& shard = GetParam();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("velmora-monkey-" + std::to_string(::getpid()) + "-" + std::string(shard.scene));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const Script script = MakeScript(0x5EED0000u + shard.seed);
    std::ofstream(dir / "input.json") << script.text;

    const Velmora::Testing::CommandRun run = Velmora::Testing::RunTreatworks(
        std::string("--headless --content ") + VELMORA_CONTENT_DIR + " --scene " + shard.scene + " --size " +
        std::to_string(kWidth) + "x" + std::to_string(kHeight) + " --dt 0.05 --seed " +
        std::to_string(shard.seed) + " --log-level info" + " --data-dir " + (dir / "data").string() +
        " --input " + (dir / "input.json").string());
    const int code = run.exitCode;
    const std::string& output = run.output;
    std::filesystem::remove_all(dir);
    ASSERT_EQ(code, 0) << output.substr(output.size() > 20000 ? output.size() - 20000 : 0);

    std::vector<Census> census;
    std::istringstream lines(output);
    std::string line;
    std::vector<std::string> errors;
    int guideSkips = 0;
    while (std::getline(lines, line)) {
        if (IsGuideSkip(line, script.guideEvents)) {
            ++guideSkips;
        } else if (line.rfind("[error]", 0) == 0 || line.find("Sanitizer") != std::string::npos ||
                   line.find("runtime error:") != std::string::npos) {
            errors.push_back(line);
        }
        const auto at = line.find("census: scene ");
        if (at == std::string::npos) continue;
        const auto comma = line.find(", live objects ", at);
        ASSERT_NE(comma, std::string::npos) << line;
        census.push_back({static_cast<long long>(census.size()), line.substr(at + 14, comma - at - 14),
                          std::stoll(line.substr(comma + 15))});
    }
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
    EXPECT_LT(guideSkips, static_cast<int>(script.guideEvents.size())) << "the guide never found its way";

    // Every scene of the game was played after the warm-up, and in each the live objects of the
    // second half of the run stay within what the first half (after a warm-up fifth) reached.
    ASSERT_GE(census.size(), 40u);
    std::map<std::string, std::pair<long long, long long>> peaks;  // scene -> first half, second half
    const auto n = static_cast<long long>(census.size());
    for (const Census& c : census) {
        if (c.index < n / 5) continue;
        auto& peak = peaks[c.scene];
        long long& half = c.index < n * 3 / 5 ? peak.first : peak.second;
        half = std::max(half, c.live);
    }
    for (const char* scene : kScenes)
        EXPECT_TRUE(peaks.count(scene)) << scene << " was never reached after warm-up";
    for (const auto& [scene, peak] : peaks) {
        if (peak.first == 0 || peak.second == 0) continue;  // seen in one half only
        std::string series;
        for (const Census& c : census)
            if (c.scene == scene) series += " " + std::to_string(c.live);
        EXPECT_LE(peak.second, peak.first + 8) << "live objects grow in " << scene << ":" << series;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStart, MonkeyTest,
                         ::testing::Values(Shard{"menu", 1}, Shard{"picker", 2}, Shard{"slushy", 3},
                                           Shard{"popsicle", 4}, Shard{"scoop", 5}),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                             return std::string("From_") + info.param.scene;
                         });

}  // namespace
