// One frame of the scoop scene while a finger sweeps the scoop, holding the ball it picked
// up, to and fro along the row of tubs, tested against each of them every frame: on the real built content at the phone's reference size. The
// whole frame with the offscreen software render the headless game uses (goal: 6 ms median),
// and the same frame's logic alone (goal: 0.3 ms).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "game/OTWScoop.h"
#include "platform/PointerInput.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "support/ShippedSceneBench.h"

namespace {

using Oakhaven::Treatworks::OTWScoop;
using namespace Velmora::Platform;

constexpr int kPointer = 0;
// The finger's sweep in screen units: along the tubs (the bowl passes over each of them),
// high above the cone so that nothing is ever poured.
constexpr float kSweepY = 1460.0f;
constexpr float kSweepLeft = 150.0f;
constexpr float kSweepRight = 930.0f;
constexpr float kStep = 12.0f;

class SweepingScoop : public Velmora::Bench::ShippedSceneBench {
public:
    explicit SweepingScoop(bool render) : ShippedSceneBench("scoop", render) {
        if (!m_error.empty()) return;
        if (!m_world.Scenes().LoadSceneNow("scoop")) {
            m_error = "cannot load the scoop scene";
            return;
        }
        m_world.Step(kDt);
        SceneObject* scoop = m_world.FindByPath("Canvas/Main/Scoop");
        m_scoop = scoop ? scoop->GetBehaviour<OTWScoop>() : nullptr;
        if (!m_scoop) {
            m_error = "the scoop scene has no scoop";
            return;
        }
        // Picked up where it rests, then carried straight up to the tubs' row.
        m_finger = CentreOf(*scoop);
        m_world.Pointers().Down(kPointer, m_finger);
        m_world.Step(kDt);
        while (m_finger.y < kSweepY) {
            m_finger.y = std::min(kSweepY, m_finger.y + kStep);
            m_world.Pointers().Move(kPointer, m_finger);
            m_world.Step(kDt);
        }
        if (!m_scoop->IsScooping()) m_error = "the scoop carried up to the tubs picks up no ball";
    }

    // One frame of the sweep; false when something went wrong with the drag.
    bool Sweep() {
        m_finger.x += m_direction * kStep;
        if (m_finger.x >= kSweepRight || m_finger.x <= kSweepLeft) m_direction = -m_direction;
        m_world.Pointers().Move(kPointer, m_finger);
        m_lastDrawn = Step();
        return m_scoop->IsScooping() && m_scoop->Counter() == 0;
    }
    bool Drew() const { return m_lastDrawn; }

private:
    OTWScoop* m_scoop = nullptr;
    Vector2 m_finger;
    float m_direction = -1.0f;
    bool m_lastDrawn = false;
};

void RunSweepingFrames(benchmark::State& state, bool render) {
    SweepingScoop scene(render);
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    long long drawn = 0;
    for (auto _ : state) {
        if (!scene.Sweep()) {
            state.SkipWithError("the scoop let its ball go during a measured frame");
            break;
        }
        drawn += scene.Drew() ? 1 : 0;
    }
    if (render && drawn != static_cast<long long>(state.iterations())) {
        state.SkipWithError("a measured frame was not drawn");
        return;
    }
}

// Update plus the software render at 1080 x 1920 (goal: 6 ms median).
void BM_ScoopSweepingFrame(benchmark::State& state) {
    RunSweepingFrames(state, true);
}
BENCHMARK(BM_ScoopSweepingFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The world step alone, no render (goal: 0.3 ms median).
void BM_ScoopSweepingLogic(benchmark::State& state) {
    RunSweepingFrames(state, false);
}
BENCHMARK(BM_ScoopSweepingLogic)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
