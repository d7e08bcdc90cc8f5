// Timed frames of a maker scene that pours, in a world of its own: whenever the pour is about
// to end, a new one starts untimed, so every measured frame is a pouring one.
// Scene: Error() (text, empty when set up), NearlyDone(), Restart(), Pouring(), Step() (true
// when the frame was drawn), Pours(), Width(), Height().
#pragma once
#include <benchmark/benchmark.h>

namespace Velmora::Bench {

template <class Scene>
void RunPouringFrames(benchmark::State& state, Scene& scene, bool render) {
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    long long drawn = 0;
    for (auto _ : state) {
        if (scene.NearlyDone()) {
            state.PauseTiming();
            scene.Restart();
            state.ResumeTiming();
        }
        if (!scene.Pouring()) {
            state.SkipWithError(scene.Error().empty() ? "the scene is not pouring" : scene.Error().c_str());
            break;
        }
        drawn += scene.Step() ? 1 : 0;
        if (!scene.Pouring()) {
            state.SkipWithError("the scene stopped pouring during a measured frame");
            break;
        }
    }
    if (render && drawn != static_cast<long long>(state.iterations())) {
        state.SkipWithError("a measured frame was not drawn");
        return;
    }
    state.counters["pours"] = scene.Pours();
    state.counters["width"] = scene.Width();
    state.counters["height"] = scene.Height();
}

}  // namespace Velmora::Bench
