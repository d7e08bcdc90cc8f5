#include <benchmark/benchmark.h>

#include <string>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/AllocationScope.h"

namespace {

using Velmora::Platform::Behaviour;
using Velmora::Platform::SceneObject;
using Velmora::Platform::World;

constexpr int kRoots = 100;
constexpr int kChildrenPerRoot = 99;  // with the roots: 10,000 objects, one behaviour each

class Idle : public Behaviour {
public:
    void Update(float) override {}
};

// One idle frame of a scene with 10,000 behaviours whose Update does nothing: the cost of the
// frame loop itself (goal: under 100 us).
void BM_IdleStep10000Behaviours(benchmark::State& state) {
    World world;
    for (int r = 0; r < kRoots; ++r) {
        SceneObject* root = world.CreateObject("Root" + std::to_string(r));
        root->AddBehaviour<Idle>();
        for (int c = 0; c < kChildrenPerRoot; ++c)
            world.CreateObject("C" + std::to_string(c), root)->AddBehaviour<Idle>();
    }
    // Start runs in the first frames; steady state after that.
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    const Velmora::Bench::AllocationScope allocations;
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations.Allocations()), benchmark::Counter::kAvgIterations);
    state.counters["behaviours"] = static_cast<double>(kRoots * (kChildrenPerRoot + 1));
}
BENCHMARK(BM_IdleStep10000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
