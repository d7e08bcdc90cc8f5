// Pointer hit testing and routing over a crowded canvas, with a count of heap allocations
// per call (the shared allocation counter), which must be zero.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/Image.h"
#include "platform/GameContext.h"
#include "platform/PlatformTypes.h"
#include "platform/PointerEventRelay.h"
#include "platform/PointerInput.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/AllocationScope.h"

namespace {

using namespace Velmora::Platform;

constexpr int kColumns = 40;
constexpr int kRows = 50;  // 2,000 images
constexpr float kCellW = 25.0f, kCellH = 40.0f;

// A full-screen canvas holding a grid of images, child 0 at the bottom-left. Children are
// searched from the last drawn, so a point on child 0 makes the search visit all of them.
struct GridScene {
    World world;
    SceneObject* canvas = nullptr;

    GridScene() {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        world.SetScreenSize({kColumns * kCellW, kRows * kCellH});
        canvas = world.CreateObject("Canvas");
        canvas->Rect().SetAnchors({0, 0}, {1, 1});
        canvas->Rect().SetSizeDelta({0, 0});
        for (int i = 0; i < kColumns * kRows; ++i) {
            SceneObject* cell = world.CreateObject("Cell" + std::to_string(i), canvas);
            cell->Rect().SetAnchors({0, 0}, {0, 0});
            cell->Rect().SetAnchoredPosition({(static_cast<float>(i % kColumns) + 0.5f) * kCellW,
                                              (static_cast<float>(i / kColumns) + 0.5f) * kCellH});
            cell->Rect().SetSizeDelta({kCellW - 2, kCellH - 2});  // a gap between cells
            cell->AddBehaviour<Image>();
        }
    }
};

void ReportAllocations(benchmark::State& state, std::uint64_t allocations, long long calls) {
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(calls);
    if (allocations != 0) state.SkipWithError("heap allocation in steady state");
}

void HitTestAt(benchmark::State& state, Vector2 point, bool expectHit) {
    GridScene scene;
    PointerInput& pointers = scene.world.Pointers();
    // The first call computes the cached world rectangles; steady state is what we measure.
    if ((pointers.HitTest(point) != nullptr) != expectHit) {
        state.SkipWithError("the grid is not laid out as expected");
        return;
    }
    const Velmora::Bench::AllocationScope allocations;
    for (auto _ : state) {
        SceneObject* hit = pointers.HitTest(point);
        benchmark::DoNotOptimize(hit);
    }
    ReportAllocations(state, allocations.Allocations(), state.iterations());
}

void BM_HitTestBottomLeft(benchmark::State& state) { HitTestAt(state, {5, 5}, true); }
BENCHMARK(BM_HitTestBottomLeft);

// In the gap between two cells: nothing is hit after visiting everything.
void BM_HitTestMiss(benchmark::State& state) { HitTestAt(state, {kCellW * 3, kCellH * 0.5f}, false); }
BENCHMARK(BM_HitTestMiss);

// A whole tap (down, up, click) routed through the queue to a relay on the bottom-left cell.
void BM_TapRouting(benchmark::State& state) {
    GridScene scene;
    auto* relay = scene.canvas->Child(0)->AddBehaviour<PointerEventRelay>();
    long long clicks = 0;
    relay->AddListener(PointerEventType::Click, 1, [&clicks](const PointerEventData&) { ++clicks; });
    PointerInput& pointers = scene.world.Pointers();
    pointers.Down(0, {5, 5});
    pointers.Up(0, {5, 5});
    pointers.Dispatch();
    const Velmora::Bench::AllocationScope scope;
    for (auto _ : state) {
        pointers.Down(0, {5, 5});
        pointers.Move(0, {6, 5});
        pointers.Up(0, {6, 5});
        pointers.Dispatch();
    }
    const std::uint64_t allocations = scope.Allocations();
    if (clicks != state.iterations() + 1) state.SkipWithError("taps did not click");
    ReportAllocations(state, allocations, state.iterations());
}
BENCHMARK(BM_TapRouting);

}  // namespace

BENCHMARK_MAIN();
