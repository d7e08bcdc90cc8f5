// Cold start of the whole game process: start, load the first scene, draw the first frame,
// exit (goal: 80 ms wall, 60 MB peak memory). Peak memory is the child's maximum resident
// set as the kernel reports it, the figure `/usr/bin/time -v` prints.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

void BM_ColdStartHeadlessOneFrame(benchmark::State& state) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("velmora-coldstart-" + std::to_string(::getpid()))).string();
    std::vector<std::string> args = {VELMORA_TREATWORKS_BIN, "--headless", "--frames", "1", "--content",
                                     VELMORA_CONTENT_DIR, "--data-dir", dataDir, "--log-level", "error"};
    if (const char* scene = std::getenv("VELMORA_COLDSTART_SCENE")) args.insert(args.end(), {"--scene", scene});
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
BENCHMARK(BM_ColdStartHeadlessOneFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
