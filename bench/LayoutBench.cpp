#include <benchmark/benchmark.h>

#include "platform/LayoutRect.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace {

using Velmora::Platform::SceneObject;
using Velmora::Platform::Vector2;
using Velmora::Platform::World;

constexpr int kDepth = 12;
constexpr int kReads = 10000;

// A chain of kDepth rectangles, each stretched inside its parent, slightly turned and scaled so
// that every level does real matrix work. Returns the deepest one.
SceneObject* BuildChain(World& world, SceneObject*& root) {
    root = world.CreateObject("Root");
    root->Rect().SetSizeDelta({800, 600});
    SceneObject* o = root;
    for (int i = 1; i < kDepth; ++i) {
        o = world.CreateObject("L" + std::to_string(i), o);
        auto& r = o->Rect();
        r.SetAnchors({0, 0}, {1, 1});
        r.SetSizeDelta({-10, -10});
        r.SetAnchoredPosition({3, 2});
        r.SetLocalRotation(5);
        r.SetLocalScale({0.99f, 0.99f, 1});
    }
    return o;
}

// One change near the root, then kReads reads of the deepest world position: the first read
// recomputes the chain, the rest come from the cache.
void BM_DeepWorldPositionAfterRootChange(benchmark::State& state) {
    World world;
    SceneObject* root = nullptr;
    SceneObject* leaf = BuildChain(world, root);
    SceneObject* nearRoot = root->Child(0);
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? 1.0f : 0.0f;
        nearRoot->Rect().SetAnchoredPosition({x, 2});
        for (int i = 0; i < kReads; ++i) {
            Vector2 p = leaf->Rect().WorldPosition();
            benchmark::DoNotOptimize(p);
        }
    }
    state.counters["per_read"] = benchmark::Counter(
        kReads, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DeepWorldPositionAfterRootChange)->Unit(benchmark::kMicrosecond);

// The uncached part alone: one change near the root and one read 12 levels down.
void BM_DeepWorldPositionFirstRead(benchmark::State& state) {
    World world;
    SceneObject* root = nullptr;
    SceneObject* leaf = BuildChain(world, root);
    SceneObject* nearRoot = root->Child(0);
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? 1.0f : 0.0f;
        nearRoot->Rect().SetAnchoredPosition({x, 2});
        Vector2 p = leaf->Rect().WorldPosition();
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_DeepWorldPositionFirstRead)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
