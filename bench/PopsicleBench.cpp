// One frame of the popsicle scene while the ice panel is held: the mould pouring with the
// splash playing, on the real built content at the phone's reference size. The whole frame
// with the offscreen software render the headless game uses (goal: 6 ms median), and the same
// frame's logic alone (goal: 0.3 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/OTWPopsicle.h"
#include "game/TreatworksTypes.h"
#include "platform/AppEnvironment.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/components/PtdParticleController.h"
#include "support/PouringFrames.h"
#include "support/ShippedSceneBench.h"

namespace {

namespace fs = std::filesystem;
using Oakhaven::Glacette::OTWPopsicle;
using namespace Velmora::Platform;

constexpr float kDt = Velmora::Bench::ShippedSceneBench::kDt;
constexpr int kPointer = 0;
constexpr const char* kFlavourButton = "Canvas/Main/FlavorCherry";
constexpr const char* kPanel = "Canvas/Main/IcePanel";
constexpr const char* kMould = "Canvas/Main/Stage/OuterClip/PopGroup/InnerClip/Popsicle";
constexpr const char* kSplash = "Canvas/Main/Stage/OuterClip/PopGroup/Splash";
// Frames of one pour from the empty mould that stay clear of the lock.
constexpr int kFramesPerPour =
    static_cast<int>((OTWPopsicle::m_fillYLock - OTWPopsicle::m_firstFillImagePosition) /
                     (OTWPopsicle::m_fillIncrement * kDt)) -
    10;

// The popsicle scene as the game runs it, with a colour chosen and the ice panel held down.
// Every pour starts from an empty mould; Restart begins a new one before the lock, so that a
// measured frame is always a plain pouring frame.
class PouringPopsicle : public Velmora::Bench::ShippedSceneBench {
public:
    explicit PouringPopsicle(bool render) : ShippedSceneBench("popsicle", render) {
        if (m_error.empty()) Restart();
    }

    // Reloads the scene (an empty mould), taps a colour and holds the panel until it pours.
    void Restart() {
        m_world.Pointers().CancelAll();
        m_world.Step(kDt);
        if (!m_world.Scenes().LoadSceneNow("popsicle")) {
            m_error = "cannot load the popsicle scene";
            return;
        }
        m_world.Step(kDt);
        SceneObject* button = m_world.FindByPath(kFlavourButton);
        SceneObject* panel = m_world.FindByPath(kPanel);
        SceneObject* mould = m_world.FindByPath(kMould);
        SceneObject* splash = m_world.FindByPath(kSplash);
        m_mould = mould ? mould->GetBehaviour<OTWPopsicle>() : nullptr;
        m_splash = splash ? splash->GetBehaviour<Velmora::Pretend::PtdParticleController>() : nullptr;
        if (!button || !panel || !m_mould || !m_splash) {
            m_error = "the popsicle scene lacks its colour button, panel, mould or splash";
            return;
        }
        m_world.Pointers().Down(kPointer, CentreOf(*button));
        m_world.Step(kDt);
        m_world.Pointers().Up(kPointer, CentreOf(*button));
        m_world.Step(kDt);
        m_world.Pointers().Down(kPointer, CentreOf(*panel));
        // Past the first frames, in which the splash drops are still waiting to show.
        for (int i = 0; i < 30; ++i) m_world.Step(kDt);
        if (!Pouring()) m_error = "holding the ice panel does not pour with the splash";
        ++m_pours;
    }

    bool NearlyDone() const {
        return m_mould->LastFillPosition() + 2.0f * OTWPopsicle::m_fillIncrement * kDt >=
               OTWPopsicle::m_fillYLock;
    }
    bool Pouring() const {
        return m_mould && m_mould->IsPouring() && !m_mould->IsLock() && m_splash->IsAnimated();
    }

    int Pours() const { return m_pours; }

private:
    OTWPopsicle* m_mould = nullptr;
    Velmora::Pretend::PtdParticleController* m_splash = nullptr;
    int m_pours = 0;
};

void RunPouringFrames(benchmark::State& state, bool render) {
    PouringPopsicle scene(render);
    Velmora::Bench::RunPouringFrames(state, scene, render);
}

// Update plus the software render at 1080 x 1920 (goal: 6 ms median).
void BM_PopsiclePouringFrame(benchmark::State& state) {
    RunPouringFrames(state, true);
}
BENCHMARK(BM_PopsiclePouringFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The world step alone, no render (goal: 0.3 ms median): one pour per repetition.
void BM_PopsiclePouringLogic(benchmark::State& state) {
    RunPouringFrames(state, false);
}
BENCHMARK(BM_PopsiclePouringLogic)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(kFramesPerPour)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
