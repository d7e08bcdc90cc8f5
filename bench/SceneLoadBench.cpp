/*
 * Measures how long a generated 2,000-object scene takes to load, at three depths: parsing and
 * building alone, the same plus attaching to a world, and a full change through the scene manager.
 * The JSON is written to a temporary folder on the first call of Content and shared by the
 * benchmarks until the program exits. Each benchmark makes its own world and registers the
 * platform types before loading, since the file names its behaviours by type. Reported load
 * problems turn a run into an error instead of a timing.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneLoader.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

// Goal: a scene of 2,000 objects with 3 behaviours each loads (read, parse, build, attach)
// in under 40 ms.

namespace {

namespace fs = std::filesystem;
using namespace Velmora::Platform;

constexpr int kRows = 40;
constexpr int kCellsPerRow = 49;  // each row and its cells: 40 * (1 + 49) = 2,000 objects

// The values vary with n, so the objects are not plain copies. For n = 7 the image is no raycast
// target, alpha is 0.5 + 2 * 0.1 = 0.7 and the font size is 24 + 7 = 31.
Json Behaviours(int n) {
    return Json::array({
        Json{
            {"type", "Image"}, {"sprite", "art/cell"}, {"color", "#FFB23FFF"}, {"raycastTarget", n % 2 == 0}},
        Json{{"type", "CanvasGroup"}, {"alpha", 0.5 + (n % 5) * 0.1}, {"interactable", true}},
        Json{{"type", "Text"},
             {"text", "cell " + std::to_string(n)},
             {"fontSize", 24 + n % 8},
             {"color", "#333333"},
             {"alignment", "MiddleCenter"}},
    });
}

Json Object(const std::string& name, int n) {
    Json o = Json::object();
    o["name"] = name;
    // Positions form a grid 100 objects wide with a spacing of 10. The integer division n / 100
    // comes before the multiplication, so n = 250 lands at (500, 20).
    o["rect"] = Json{{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pos", {n % 100 * 10, n / 100 * 10}},
                     {"size", {80, 40}},    {"scale", {1, 1, 1}},  {"rotation", n % 360}};
    o["behaviours"] = Behaviours(n);
    return o;
}

// A throwaway content folder with one generated scene, removed at exit.
class GeneratedContent {
public:
    GeneratedContent() {
        m_dir = fs::temp_directory_path() / ("velmora_scene_bench_" + std::to_string(::getpid())) / "content";
        fs::create_directories(m_dir / "scenes");
        Json objects = Json::array();
        int n = 0;
        for (int row = 0; row < kRows; ++row) {
            // A row takes its number before its cells: row 0 is 0 with cells 1 to 49, and row 1 is
            // 50. After the last cell n equals the object count, 2,000.
            Json r = Object("Row" + std::to_string(row), n++);
            Json children = Json::array();
            for (int cell = 0; cell < kCellsPerRow; ++cell)
                children.push_back(Object("Cell" + std::to_string(cell), n++));
            r["children"] = std::move(children);
            objects.push_back(std::move(r));
        }
        m_objectCount = n;
        Json scene{{"format", SceneLoader::kFormat}, {"objects", std::move(objects)}};
        std::ofstream(m_dir / "scenes" / "big.json") << scene.dump(1);
        std::ofstream(m_dir / "build.json") << R"({"scenes": ["big"]})";
        std::ofstream(m_dir / "app.json") << R"({"title": "bench"})";
    }
    ~GeneratedContent() {
        // The error code overload keeps a failed removal from throwing out of the destructor. The
        // parent is removed because m_dir is the content folder inside the per-process one.
        std::error_code ec;
        fs::remove_all(m_dir.parent_path(), ec);
    }
    const fs::path& Dir() const { return m_dir; }
    int ObjectCount() const { return m_objectCount; }

private:
    fs::path m_dir;
    int m_objectCount = 0;
};

const GeneratedContent& Content() {
    static GeneratedContent content;
    return content;
}

// Read, parse, build and attach; tearing the scene down again is not timed.
void BM_SceneLoad_ParseBuildAttach(benchmark::State& state) {
    World world;
    Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
    std::vector<std::string> errors;
    for (auto _ : state) {
        SceneLoader loader(world, Content().Dir());
        auto roots = loader.LoadFile("scenes/big.json", errors);
        for (auto& root : roots) world.Attach(std::move(root));
        state.PauseTiming();
        // The count must match exactly, so objects left over from the previous iteration would
        // also be caught.
        if (!errors.empty() || world.LiveObjectCount() != static_cast<std::size_t>(Content().ObjectCount())) {
            state.SkipWithError("the generated scene did not load cleanly");
            break;
        }
        world.DestroySceneObjects();
        state.ResumeTiming();
    }
    state.counters["objects"] = Content().ObjectCount();
}
BENCHMARK(BM_SceneLoad_ParseBuildAttach)->Unit(benchmark::kMillisecond);

// Parse and build only, the scene staying detached.
void BM_SceneLoad_ParseBuild(benchmark::State& state) {
    World world;
    Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
    std::vector<std::string> errors;
    for (auto _ : state) {
        SceneLoader loader(world, Content().Dir());
        auto roots = loader.LoadFile("scenes/big.json", errors);
        benchmark::DoNotOptimize(roots.data());
        state.PauseTiming();
        // Cleared by hand while the timer is paused; left to the end of the loop body, the objects
        // would be destroyed after ResumeTiming and be measured.
        roots.clear();
        state.ResumeTiming();
    }
    if (!errors.empty()) state.SkipWithError("the generated scene did not load cleanly");
}
BENCHMARK(BM_SceneLoad_ParseBuild)->Unit(benchmark::kMillisecond);

// The whole scene change as the game does it: the previous copy is destroyed, then the new
// one is read, built, attached and announced.
void BM_SceneLoad_SceneManagerChange(benchmark::State& state) {
    World world;
    Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
    if (!world.Scenes().SetContentFolder(Content().Dir())) {
        state.SkipWithError("cannot use the generated content folder");
        return;
    }
    // This untimed load puts a first copy in place, so that the first timed change already has one
    // to destroy.
    world.Scenes().LoadSceneNow(0);
    for (auto _ : state) world.Scenes().LoadSceneNow(0);
    if (!world.Scenes().TakeProblems().empty())
        state.SkipWithError("the generated scene did not load cleanly");
}
BENCHMARK(BM_SceneLoad_SceneManagerChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
