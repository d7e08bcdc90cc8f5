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

namespace {

namespace fs = std::filesystem;
using Oakhaven::Coralbake::SlushyContentController;
using Oakhaven::Coralbake::SlushyPersister;
using namespace Velmora::Platform;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kPointer = 0;
constexpr const char* kFlavourButton = "Canvas/Main/FlavourCherry";
constexpr const char* kTap = "Canvas/Main/Strip/MachineCherry/TapCherry";
constexpr const char* kCup = "Canvas/Main/Cup";
// Frames for the strip to bring the chosen machine in, and for the pour to begin after the
// press (the cup waits a little under half a second).
constexpr int kStripFrames = 60;
constexpr int kMaxFramesToPour = 60;
// Frames of one pour from an empty cup that stay clear of the frame that fills it.
constexpr int kFramesPerPour = static_cast<int>((SlushyContentController::m_topY - SlushyContentController::m_bottomY) /
                                                (SlushyContentController::m_fillSpeed * kDt)) - 10;

Vector2 CentreOf(const SceneObject& object) {
    const LayoutRect& rect = object.Rect();
    return rect.WorldMatrix().Apply(rect.ComputedRect().Center());
}

// The slushy scene as the game runs it, with the cherry tap held down. Every pour starts from
// an empty cup; Restart begins a new one when the cup is about to be full, so that a measured
// frame is never the one that fills it.
class PouringSlushy {
public:
    explicit PouringSlushy(bool render) {
        Velmora::Platform::RegisterPlatformTypes(m_world.Context().Types());
        Velmora::RegisterFrameworkTypes(m_world.Context().Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_world.Context().Types());
        static const bool registered = [] {
            Log::SetStderrLevel(LogLevel::Error);
            // The same bubbles in every run.
            Guid::SeedAll(1);
            return true;
        }();
        (void)registered;
        m_dataDir = fs::temp_directory_path() / ("velmora-slushy-bench-" + std::to_string(::getpid()));
        m_world.Context().Environment().SetDataFolder(m_dataDir);
        if (!m_world.Scenes().SetContentFolder(VELMORA_CONTENT_DIR)) {
            m_error = "cannot use the content folder " + std::string(VELMORA_CONTENT_DIR);
            return;
        }
        const Vector2 size = m_world.Scenes().Settings().referenceResolution;
        m_renderer = std::make_unique<SdlRenderer>(static_cast<int>(size.x), static_cast<int>(size.y));
        m_world.SetScreenSize({static_cast<float>(m_renderer->Width()), static_cast<float>(m_renderer->Height())});
        if (render) m_world.SetRenderCallback([this] { m_drew = m_renderer->RenderIfChanged(m_world); });
        Restart();
    }
    ~PouringSlushy() {
        std::error_code ec;
        fs::remove_all(m_dataDir, ec);
    }

    const std::string& Error() const { return m_error; }
    int Width() const { return m_renderer->Width(); }
    int Height() const { return m_renderer->Height(); }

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

    // One frame, as the game runs it; true when it drew (with rendering on).
    bool Step() {
        m_drew = false;
        m_world.Step(kDt);
        return m_drew;
    }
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

    fs::path m_dataDir;
    World m_world;
    std::unique_ptr<SdlRenderer> m_renderer;
    SlushyContentController* m_cup = nullptr;
    std::string m_error;
    bool m_drew = false;
    int m_pours = 0;
};

void RunPouringFrames(benchmark::State& state, bool render) {
    PouringSlushy scene(render);
    Velmora::Bench::RunPouringFrames(state, scene, render);
}

// Update plus the software render at 1080 x 1920 (goal: 6 ms median).
void BM_SlushyPouringFrame(benchmark::State& state) { RunPouringFrames(state, true); }
BENCHMARK(BM_SlushyPouringFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The world step alone, no render (goal: 0.3 ms median).
void BM_SlushyPouringLogic(benchmark::State& state) { RunPouringFrames(state, false); }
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
