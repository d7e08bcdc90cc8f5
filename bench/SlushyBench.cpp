// One frame of the slushy scene while a tap is held and the cup is pouring, on the real built
// content at the phone's reference size: the whole frame with the offscreen software render
// the headless game uses (goal: 6 ms median), and the same frame's logic alone (goal: 0.3 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/GamePersisters.h"
#include "core/VelEngine.h"
#include "game/SlushyContentController.h"
#include "game/SlushyPersister.h"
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
#include "support/PouringFrames.h"
#include "support/ShippedSceneBench.h"

namespace {

namespace fs = std::filesystem;
using Oakhaven::Coralbake::SlushyContentController;
using Oakhaven::Coralbake::SlushyPersister;
using namespace Velmora::Platform;

constexpr float kDt = Velmora::Bench::ShippedSceneBench::kDt;
constexpr int kPointer = 0;
constexpr const char* kFlavourButton = "Canvas/Main/FlavourCherry";
constexpr const char* kTap = "Canvas/Main/Strip/MachineCherry/TapCherry";
constexpr const char* kCup = "Canvas/Main/Cup";
// Frames for the strip to bring the chosen machine in, and for the pour to begin after the
// press (the cup waits a little under half a second).
constexpr int kStripFrames = 60;
constexpr int kMaxFramesToPour = 60;
// Frames of one pour from an empty cup that stay clear of the frame that fills it.
constexpr int kFramesPerPour =
    static_cast<int>((SlushyContentController::m_topY - SlushyContentController::m_bottomY) /
                     (SlushyContentController::m_fillSpeed * kDt)) -
    10;

// The slushy scene as the game runs it, with the cherry tap held down. Every pour starts from
// an empty cup; Restart begins a new one when the cup is about to be full, so that a measured
// frame is never the one that fills it.
class PouringSlushy : public Velmora::Bench::ShippedSceneBench {
public:
    explicit PouringSlushy(bool render) : ShippedSceneBench("slushy", render) {
        if (m_error.empty()) Restart();
    }

    // Empties the cup, reloads the scene, chooses the flavour and holds its tap until it pours.
    void Restart() {
        m_world.Pointers().CancelAll();
        m_world.Step(kDt);
        if (SlushyPersister* persister = Persister()) persister->ResetData();
        if (!m_world.Scenes().LoadSceneNow("slushy")) {
            m_error = "cannot load the slushy scene";
            return;
        }
        m_world.Step(kDt);
        if (!Tap(kFlavourButton)) return;
        for (int i = 0; i < kStripFrames; ++i) m_world.Step(kDt);
        SceneObject* tap = m_world.FindByPath(kTap);
        SceneObject* cup = m_world.FindByPath(kCup);
        m_cup = cup ? cup->GetBehaviour<SlushyContentController>() : nullptr;
        if (!tap || !m_cup) {
            m_error = "the slushy scene has no cherry tap or cup";
            return;
        }
        m_world.Pointers().Down(kPointer, CentreOf(*tap));
        for (int i = 0; i < kMaxFramesToPour && !m_cup->IsFilling(); ++i) m_world.Step(kDt);
        if (!m_cup->IsFilling()) m_error = "holding the cherry tap does not pour";
        ++m_pours;
    }

    // Whether the next frame would fill the cup (and so end the pour).
    bool NearlyDone() const {
        return m_cup->LastYPosition() + 2.0f * SlushyContentController::m_fillSpeed * kDt >
               SlushyContentController::m_topY;
    }
    bool Pouring() const { return m_cup && m_cup->IsFilling() && !m_cup->IsDone(); }

    int Pours() const { return m_pours; }

private:
    SlushyPersister* Persister() const {
        Velmora::Core::VelEngine* engine = Velmora::Core::VelEngine::Instance();
        auto* persisters = engine ? engine->GetSystem<Velmora::Serialization::GamePersisters>() : nullptr;
        return persisters ? persisters->GetPersister<SlushyPersister>() : nullptr;
    }
    bool Tap(const char* path) {
        SceneObject* object = m_world.FindByPath(path);
        if (!object) {
            m_error = std::string("the slushy scene has no ") + path;
            return false;
        }
        m_world.Pointers().Down(kPointer, CentreOf(*object));
        m_world.Step(kDt);
        m_world.Pointers().Up(kPointer, CentreOf(*object));
        m_world.Step(kDt);
        return true;
    }

    SlushyContentController* m_cup = nullptr;
    int m_pours = 0;
};

void RunPouringFrames(benchmark::State& state, bool render) {
    PouringSlushy scene(render);
    Velmora::Bench::RunPouringFrames(state, scene, render);
}

// Update plus the software render at 1080 x 1920 (goal: 6 ms median).
void BM_SlushyPouringFrame(benchmark::State& state) {
    RunPouringFrames(state, true);
}
BENCHMARK(BM_SlushyPouringFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The world step alone, no render (goal: 0.3 ms median).
void BM_SlushyPouringLogic(benchmark::State& state) {
    RunPouringFrames(state, false);
}
// A few microseconds a frame: one pour from an empty cup per repetition, rather than a
// scene reload every 250 timed frames.
BENCHMARK(BM_SlushyPouringLogic)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(kFramesPerPour)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
