#include <benchmark/benchmark.h>

#include <array>

#include "tween/CEasings.h"
#include "tween/Easing.h"

namespace {

using Velmora::Tween::CEasings;
using Velmora::Tween::Easing;

constexpr int kEasingCount = 25;

// Inputs spread over [0, 1] so every branch of the piecewise curves is taken.
constexpr std::array<float, 16> kInputs = {0.0f,  0.03f, 0.11f, 0.2f,  0.27f, 0.35f, 0.42f, 0.5f,
                                           0.58f, 0.66f, 0.74f, 0.81f, 0.88f, 0.93f, 0.97f, 1.0f};

// One pass evaluates every easing value at every input; the counter reports ns per evaluation.
void BM_GetEasingAllCurves(benchmark::State& state) {
    for (auto _ : state) {
        for (int e = 0; e < kEasingCount; ++e) {
            for (float t : kInputs) {
                float eased = CEasings::GetEasing(t, static_cast<Easing>(e));
                benchmark::DoNotOptimize(eased);
            }
        }
    }
    const double evaluations = static_cast<double>(state.iterations()) * kEasingCount * kInputs.size();
    state.counters["ns_per_eval"] =
        benchmark::Counter(evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<int64_t>(evaluations));
}
BENCHMARK(BM_GetEasingAllCurves);

// Per curve, to see which one costs the most.
void BM_GetEasingOneCurve(benchmark::State& state) {
    const auto easing = static_cast<Easing>(state.range(0));
    for (auto _ : state) {
        for (float t : kInputs) {
            float eased = CEasings::GetEasing(t, easing);
            benchmark::DoNotOptimize(eased);
        }
    }
    const double evaluations = static_cast<double>(state.iterations()) * kInputs.size();
    state.counters["ns_per_eval"] =
        benchmark::Counter(evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetEasingOneCurve)->DenseRange(0, kEasingCount - 1);

}  // namespace

BENCHMARK_MAIN();
