// Cold start of the whole game process: start, load the first scene, draw the first frame,
// exit (goal: 80 ms wall, 80 MB peak memory). Peak memory is the child's maximum resident
// set as the kernel reports it, the figure `/usr/bin/time -v` prints. The main case is the
// game as a player starts it: the first scene of the build (the menu), no --scene.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// scene: empty for the build's first scene, else the --scene argument.
void BM_ColdStartHeadlessOneFrame(benchmark::State& state, const std::string& scene) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("velmora-coldstart-" + std::to_string(::getpid()))).string();
    std::vector<std::string> args = {VELMORA_TREATWORKS_BIN, "--headless", "--frames", "1", "--content",
                                     VELMORA_CONTENT_DIR, "--data-dir", dataDir, "--log-level", "error"};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    long peakKb = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game");
            break;
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game failed");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
// One start per repetition, so that the median aggregate is the median start.
BENCHMARK_CAPTURE(BM_ColdStartHeadlessOneFrame, menu, std::string())
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(25)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ColdStartHeadlessOneFrame, demo, std::string("demo"))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(25)
    ->ReportAggregatesOnly(true);

// Any other scene, named by VELMORA_COLDSTART_SCENE.
const bool g_extraScene = [] {
    if (const char* scene = std::getenv("VELMORA_COLDSTART_SCENE"))
        benchmark::RegisterBenchmark((std::string("BM_ColdStartHeadlessOneFrame/") + scene).c_str(),
                                     BM_ColdStartHeadlessOneFrame, std::string(scene))
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(25)
            ->ReportAggregatesOnly(true);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
