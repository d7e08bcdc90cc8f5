// Particle effects at the phone's reference size, built in code over a small content folder
// of one sprite: (1) one frame of logic with five effects playing at once (goal: 60 us, no
// allocation once running), (2) that frame drawn in software against the same scene without
// particles (goal: 3 ms more), (3) starting a 200-particle effect up to its first moving frame
// (goal: 100 us).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/PngCodec.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/Texture2D.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "pretend/PtdGameController.h"
#include "pretend/components/PtdParticleController.h"
#include "support/AllocationScope.h"

namespace {

namespace fs = std::filesystem;
using namespace Velmora::Platform;
using Velmora::Pretend::PtdParticleController;
using Type = PtdParticleController::ParticleType;

constexpr float kDt = 1.0f / 60.0f;

struct TempFolder {
    fs::path path;
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A content folder with a 32 x 32 disc sprite and a particle template.
const fs::path& Content() {
    static const TempFolder dir{[] {
        fs::path d = fs::temp_directory_path() / ("velmora-particle-bench-" + std::to_string(::getpid()));
        fs::create_directories(d / "art");
        fs::create_directories(d / "templates");
        Texture2D t(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float dx = x - 15.5f, dy = y - 15.5f;
                t.SetPixel(x, y,
                           {1.0f, 0.5f, 0.6f, std::clamp(15.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f)});
            }
        PngCodec::WriteFile((d / "art" / "disc.png").string(), t.Rgba().data(), 32, 32, 32 * 4);
        std::ofstream(d / "templates" / "bit.json")
            << R"({ "format": "velmora-scene/1", "objects": [ { "name": "Bit", "rect": { "size": [32, 32] },
                 "behaviours": [ { "type": "Image", "sprite": "art/disc" } ] } ] })";
        std::ofstream(d / "build.json") << R"({ "scenes": [] })";
        std::ofstream(d / "app.json") << R"({ "referenceResolution": [1080, 1920] })";
        return d;
    }()};
    return dir.path;
}

struct NoStarter : Velmora::Core::ISceneStarter {
    Velmora::Core::VelEngine* Engine() const override { return nullptr; }
    const std::vector<Velmora::Core::ISceneController*>& Controllers() const override { return none; }
    std::vector<Velmora::Core::ISceneController*> none;
};

// A full-screen backdrop and, with particles, five looping effects of the given sizes.
struct Scene {
    World world;
    NoStarter starter;
    Velmora::Pretend::PtdGameController gc;
    std::vector<PtdParticleController*> effects;

    Scene() {
        static const bool once = [] {
            Log::SetStderrLevel(LogLevel::Error);
            Guid::SeedAll(1);
            return true;
        }();
        (void)once;
        RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        world.Scenes().SetContentFolder(Content());
        world.SetScreenSize({1080, 1920});
        SceneObject* back = world.CreateObject("Backdrop");
        back->Rect().SetAnchors({0, 0}, {1, 1});
        back->Rect().SetSizeDelta({0, 0});
        back->AddBehaviour<Image>()->SetColor({0.74f, 0.91f, 1.0f, 1.0f});
    }
    PtdParticleController& Add(Type type, int total, Vector2 pos, Vector2 size) {
        SceneObject* o = world.CreateObject("Fx" + std::to_string(effects.size()));
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetSizeDelta(size);
        auto* c = o->AddBehaviour<PtdParticleController>();
        c->m_type = type;
        c->m_total = total;
        c->m_template.path = "templates/bit.json";
        c->m_sprites = {"art/disc"};
        c->m_isLoop = true;
        c->InitComponent(starter, gc);
        effects.push_back(c);
        return *c;
    }
    void AddAll() {
        Add(Type::Confetti, 200, {0, 0}, {1080, 1920});
        Add(Type::Dust, 50, {-250, -600}, {300, 200});
        Add(Type::Splash, 50, {250, -600}, {200, 200});
        Add(Type::Spread, 50, {0, 300}, {300, 300});
        Add(Type::Twinkle, 50, {0, 700}, {900, 300});
    }
    void Frame() {
        for (PtdParticleController* c : effects) c->UpdateComponent(kDt);
        world.Step(kDt);
    }
};

void BM_FiveEffectsLogicFrame(benchmark::State& state) {
    Scene scene;
    scene.AddAll();
    for (PtdParticleController* c : scene.effects) c->OnParticleStart();
    // Past every show delay, so that every kind has gone round at least once (Spread's tweens made).
    for (int i = 0; i < 600; ++i) scene.Frame();
    std::uint64_t frames = 0;
    Velmora::Bench::AllocationScope allocations;
    for (auto _ : state) {
        for (PtdParticleController* c : scene.effects) c->UpdateComponent(kDt);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(frames);
}
BENCHMARK(BM_FiveEffectsLogicFrame)->Unit(benchmark::kMicrosecond);

// Arg 1: with the five effects playing; 0: the backdrop alone.
void BM_FiveEffectsRenderedFrame(benchmark::State& state) {
    Scene scene;
    if (state.range(0)) {
        scene.AddAll();
        for (PtdParticleController* c : scene.effects) c->OnParticleStart();
    }
    for (int i = 0; i < 300; ++i) scene.Frame();
    SdlRenderer renderer(1080, 1920);
    for (auto _ : state) {
        scene.Frame();
        renderer.Render(scene.world);
    }
}
BENCHMARK(BM_FiveEffectsRenderedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Start200Confetti(benchmark::State& state) {
    Scene scene;
    PtdParticleController& c = scene.Add(Type::Confetti, 200, {0, 0}, {1080, 1920});
    c.m_isResetOnStart = true;
    c.m_isLoop = false;
    for (auto _ : state) {
        state.PauseTiming();
        c.ParticlesDone();
        state.ResumeTiming();
        c.OnParticleStart();
        c.UpdateComponent(kDt);  // the confetti's 0.01 s delay runs out: they show
        c.UpdateComponent(kDt);  // and move
    }
}
BENCHMARK(BM_Start200Confetti)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
