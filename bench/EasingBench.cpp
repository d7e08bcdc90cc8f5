#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "tween/CEasings.h"
#include "tween/Easing.h"

namespace {

using Velmora::Tween::CEasings;
using Velmora::Tween::Easing;

constexpr int kEasingCount = 25;

// Inputs spread over [0, 1] so every branch of the piecewise curves is taken.
constexpr std::array<float, 16> kInputs = {0.0f,  0.03f, 0.11f, 0.2f,  0.27f, 0.35f, 0.42f, 0.5f,
                                           0.58f, 0.66f, 0.74f, 0.81f, 0.88f, 0.93f, 0.97f, 1.0f};

struct Evaluation {
    float t;
    Easing easing;
};

// Every curve at every input, the curve changing on each call as it does across a frame's
// tweens, so the compiler cannot hoist the dispatch out of the loop.
std::array<Evaluation, kEasingCount * kInputs.size()> AllEvaluations() {
    std::array<Evaluation, kEasingCount * kInputs.size()> all{};
    std::size_t n = 0;
    for (float t : kInputs)
        for (int e = 0; e < kEasingCount; ++e) all[n++] = {t, static_cast<Easing>(e)};
    return all;
}

void ReportPerEvaluation(benchmark::State& state, std::size_t perIteration) {
    const double evaluations = static_cast<double>(state.iterations()) * static_cast<double>(perIteration);
    state.counters["per_eval"] =
        benchmark::Counter(evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GetEasingAllCurves(benchmark::State& state) {
    const auto evaluations = AllEvaluations();
    for (auto _ : state) {
        for (const Evaluation& ev : evaluations) {
            float eased = CEasings::GetEasing(ev.t, ev.easing);
            benchmark::DoNotOptimize(eased);
        }
    }
    ReportPerEvaluation(state, evaluations.size());
}
BENCHMARK(BM_GetEasingAllCurves);

// One curve at a time, to see which curve costs the most.
void BM_GetEasingOneCurve(benchmark::State& state) {
    const auto easing = static_cast<Easing>(state.range(0));
    for (auto _ : state) {
        for (float t : kInputs) {
            float eased = CEasings::GetEasing(t, easing);
            benchmark::DoNotOptimize(eased);
        }
    }
    ReportPerEvaluation(state, kInputs.size());
}
BENCHMARK(BM_GetEasingOneCurve)->DenseRange(0, kEasingCount - 1);

}  // namespace

BENCHMARK_MAIN();
