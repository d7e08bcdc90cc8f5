#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// tweeny needs the fixed-width integer types declared before it.
#include <tweeny/tweeny.h>

#include "platform/LayoutRect.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "tween/CTweenChainer.h"
#include "tween/CTweenMove.h"
#include "tween/MoveData.h"
#include "support/AllocationScope.h"

namespace {

using Velmora::Platform::SceneObject;
using Velmora::Platform::Vector2;
using Velmora::Platform::World;
namespace Tw = Velmora::Tween;

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kDuration = 2.0f;

Vector2 StartOf(int i) {
    return {static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 10.0f};
}
Vector2 EndOf(int i) {
    return StartOf(i) + Vector2{300.0f, -200.0f};
}

// kTweens layout rectangles under one canvas, each at its start position.
struct Rects {
    World world;
    std::vector<SceneObject*> objects;

    Rects() {
        SceneObject* canvas = world.CreateObject("Canvas");
        objects.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            SceneObject* o = world.CreateObject("Item" + std::to_string(i), canvas);
            o->Rect().SetAnchoredPosition(StartOf(i));
            objects.push_back(o);
        }
    }
};

// Our move tweens, quadratic in-out, back and forth for ever so that every step of the
// measurement is a playing step (turns included).
struct OurTweens {
    Rects rects;
    std::vector<std::unique_ptr<Tw::CTweenMove>> tweens;
    Tw::CTweenChainer chainer;

    OurTweens() {
        tweens.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            tweens.push_back(std::make_unique<Tw::CTweenMove>(
                "tw_move", Tw::TargetType::LayoutRect, rects.objects[static_cast<std::size_t>(i)],
                std::vector<Tw::MoveData>{
                    Tw::MoveData(EndOf(i), kDuration, Tw::TweenType::To, Tw::Easing::InOutQuad, 0.0f)},
                Tw::LoopData(-1, Tw::Loop::Yoyo)));
            chainer.Add(*tweens.back());
        }
        chainer.PlayExistingTween({"tw_move"});
        // Past the first step (the zero delay) and through one turn of every tween's loop.
        for (int i = 0; i < 150; ++i) chainer.Update(kDt);
    }
};

// The same work in tweeny: two floats per tween, quadratic in-out, written into the same kind
// of rectangles, turned at either end.
struct TweenyTweens {
    Rects rects;
    std::vector<tweeny::tween<float, float>> tweens;
    std::vector<float> direction;

    TweenyTweens() {
        tweens.reserve(kTweens);
        direction.assign(kTweens, 1.0f);
        for (int i = 0; i < kTweens; ++i) {
            const Vector2 a = StartOf(i), b = EndOf(i);
            tweens.push_back(tweeny::from(a.x, a.y)
                                 .to(b.x, b.y)
                                 .during(static_cast<std::uint32_t>(kDuration * 1000.0f))
                                 .via(tweeny::easing::quadraticInOut));
        }
        for (int i = 0; i < 150; ++i) Step();
    }

    void Step() {
        const float dp = kDt / kDuration;
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            auto& t = tweens[i];
            const auto& v = t.step(dp * direction[i]);
            rects.objects[i]->Rect().SetAnchoredPosition({v[0], v[1]});
            const float p = t.progress();
            if (p >= 1.0f)
                direction[i] = -1.0f;
            else if (p <= 0.0f)
                direction[i] = 1.0f;
        }
    }
};

void ReportAllocations(benchmark::State& state, std::uint64_t allocations) {
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// One frame of an object's tweener: one group of kTweens moves.
void BM_MoveStep_Chainer(benchmark::State& state) {
    OurTweens ours;
    const Velmora::Bench::AllocationScope allocations;
    for (auto _ : state) {
        bool running = ours.chainer.Update(kDt);
        benchmark::DoNotOptimize(running);
    }
    ReportAllocations(state, allocations.Allocations());
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoveStep_Chainer)->Unit(benchmark::kMillisecond);

// The same tweens stepped one by one by their owner, without a chainer.
void BM_MoveStep_Direct(benchmark::State& state) {
    OurTweens ours;
    const Velmora::Bench::AllocationScope allocations;
    for (auto _ : state) {
        for (auto& t : ours.tweens) {
            bool running = t->UpdateTween(kDt);
            benchmark::DoNotOptimize(running);
        }
    }
    ReportAllocations(state, allocations.Allocations());
}
BENCHMARK(BM_MoveStep_Direct)->Unit(benchmark::kMillisecond);

void BM_MoveStep_Tweeny(benchmark::State& state) {
    TweenyTweens theirs;
    const Velmora::Bench::AllocationScope allocations;
    for (auto _ : state) theirs.Step();
    ReportAllocations(state, allocations.Allocations());
}
BENCHMARK(BM_MoveStep_Tweeny)->Unit(benchmark::kMillisecond);

// Both in the same program and the same iterations, for the ratio of our step time to
// tweeny's. Each runs a batch of steps in a row, so that neither is timed while its data is
// still being pulled back into the caches after the other's batch.
void BM_MoveStep_OursOverTweeny(benchmark::State& state) {
    constexpr int kBatch = 8;
    OurTweens ours;
    TweenyTweens theirs;
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, theirsTime{};
    for (auto _ : state) {
        ours.chainer.Update(kDt);  // untimed: brings our data back
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            bool running = ours.chainer.Update(kDt);
            benchmark::DoNotOptimize(running);
        }
        const auto t1 = Clock::now();
        theirs.Step();  // untimed, likewise
        const auto t2 = Clock::now();
        for (int i = 0; i < kBatch; ++i) theirs.Step();
        const auto t3 = Clock::now();
        oursTime += t1 - t0;
        theirsTime += t3 - t2;
    }
    const double steps = static_cast<double>(state.iterations()) * kBatch;
    state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(oursTime).count() / steps;
    state.counters["tweeny_ms"] = std::chrono::duration<double, std::milli>(theirsTime).count() / steps;
    state.counters["ours_over_tweeny"] =
        std::chrono::duration<double>(oursTime).count() / std::chrono::duration<double>(theirsTime).count();
}
BENCHMARK(BM_MoveStep_OursOverTweeny)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
