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

namespace {

namespace fs = std::filesystem;
using Oakhaven::Glacette::OTWPopsicle;
using namespace Velmora::Platform;

constexpr float kDt = 1.0f / 60.0f;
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

Vector2 CentreOf(const SceneObject& object) {
    const LayoutRect& rect = object.Rect();
    return rect.WorldMatrix().Apply(rect.ComputedRect().Center());
}

// The popsicle scene as the game runs it, with a colour chosen and the ice panel held down.
// Every pour starts from an empty mould; Restart begins a new one before the lock, so that a
// measured frame is always a plain pouring frame.
class PouringPopsicle {
public:
    explicit PouringPopsicle(bool render) {
        RegisterPlatformTypes(m_world.Context().Types());
        Velmora::RegisterFrameworkTypes(m_world.Context().Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_world.Context().Types());
        static const bool once = [] {
            Log::SetStderrLevel(LogLevel::Error);
            Guid::SeedAll(1);  // the same splash in every run
            return true;
        }();
        (void)once;
        m_dataDir = fs::temp_directory_path() / ("velmora-popsicle-bench-" + std::to_string(::getpid()));
        m_world.Context().Environment().SetDataFolder(m_dataDir);
        if (!m_world.Scenes().SetContentFolder(VELMORA_CONTENT_DIR)) {
            m_error = "cannot use the content folder " + std::string(VELMORA_CONTENT_DIR);
            return;
        }
        const Vector2 size = m_world.Scenes().Settings().referenceResolution;
        m_renderer = std::make_unique<SdlRenderer>(static_cast<int>(size.x), static_cast<int>(size.y));
        m_world.SetScreenSize(
            {static_cast<float>(m_renderer->Width()), static_cast<float>(m_renderer->Height())});
        if (render) m_world.SetRenderCallback([this] { m_drew = m_renderer->RenderIfChanged(m_world); });
        Restart();
    }
    ~PouringPopsicle() {
        std::error_code ec;
        fs::remove_all(m_dataDir, ec);
    }

    const std::string& Error() const { return m_error; }
    int Width() const { return m_renderer->Width(); }
    int Height() const { return m_renderer->Height(); }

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

    bool Step() {
        m_drew = false;
        m_world.Step(kDt);
        return m_drew;
    }
    int Pours() const { return m_pours; }

private:
    fs::path m_dataDir;
    World m_world;
    std::unique_ptr<SdlRenderer> m_renderer;
    OTWPopsicle* m_mould = nullptr;
    Velmora::Pretend::PtdParticleController* m_splash = nullptr;
    std::string m_error;
    bool m_drew = false;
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
