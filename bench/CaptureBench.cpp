// A photo of the slushy scene at the phone's reference size (1080 x 1920): the frame a photo is
// taken in (goal: 70 ms median), the same frame without one, and the photo's parts on their
// own (reading the screen, PNG encoding, Base64 there and back, the gallery's atomic write),
// so that the difference says what the photo costs (goal: 60 ms) and the parts what dominates.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/TreatworksTypes.h"
#include "native/CAndroidCamera.h"
#include "platform/AppEnvironment.h"
#include "platform/Base64.h"
#include "platform/FolderGallery.h"
#include "platform/GameContext.h"
#include "platform/Guid.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/Texture2D.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"

namespace {

namespace fs = std::filesystem;
using namespace Velmora::Platform;

constexpr float kDt = 1.0f / 60.0f;

// The shipped slushy scene drawn offscreen every frame, its photos kept in a folder of its own.
class PhotographedSlushy {
public:
    PhotographedSlushy() {
        RegisterPlatformTypes(m_world.Context().Types());
        Velmora::RegisterFrameworkTypes(m_world.Context().Types());
        Oakhaven::Treatworks::RegisterTreatworksTypes(m_world.Context().Types());
        Log::SetStderrLevel(LogLevel::Error);
        Guid::SeedAll(1);
        m_dir = fs::temp_directory_path() / ("velmora-capture-bench-" + std::to_string(::getpid()));
        m_world.Context().Environment().SetDataFolder(m_dir / "data");
        m_world.Context().InstallGallery(std::make_unique<FolderGallery>(m_dir / "gallery"));
        if (!m_world.Scenes().SetContentFolder(VELMORA_CONTENT_DIR)) {
            m_error = "cannot use the content folder";
            return;
        }
        m_renderer = std::make_unique<SdlRenderer>(1080, 1920);
        m_world.SetScreenSize({1080, 1920});
        // Drawn every frame, as a frame in which the child pressed a button is.
        m_world.SetRenderCallback([this] { m_renderer->Render(m_world); });
        m_world.SetScreenReader([this](Texture2D& out) { return m_renderer->ReadInto(out); });
        if (!m_world.Scenes().LoadSceneNow("slushy")) {
            m_error = "cannot load the slushy scene";
            return;
        }
        for (int i = 0; i < 30; ++i) m_world.Step(kDt);
        m_owner = m_world.FindByPath("Canvas/Main/Camera/CameraButton");
        if (!m_owner) m_error = "the slushy scene has no camera button";
    }
    ~PhotographedSlushy() {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    const std::string& Error() const { return m_error; }
    void Step(bool photo) {
        if (photo) {
            Velmora::Native::CAndroidCamera camera("bench_");
            m_world.StartTask(*m_owner->Behaviours().front(), camera.CaptureScreen(m_world));
        }
        m_world.Step(kDt);
    }
    // Keeps the folder from growing through a long run.
    void ClearGallery() {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(m_dir / "gallery", ec)) fs::remove(e.path(), ec);
    }
    SdlRenderer& Renderer() { return *m_renderer; }
    const fs::path& Dir() const { return m_dir; }

private:
    World m_world;
    std::string m_error;
    fs::path m_dir;
    std::unique_ptr<SdlRenderer> m_renderer;
    SceneObject* m_owner = nullptr;
};

PhotographedSlushy& Scene() {
    static PhotographedSlushy scene;
    return scene;
}

void FrameOf(benchmark::State& state, bool photo) {
    PhotographedSlushy& scene = Scene();
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    int n = 0;
    for (auto _ : state) {
        scene.Step(photo);
        if (photo && ++n % 20 == 0) {
            state.PauseTiming();
            scene.ClearGallery();
            state.ResumeTiming();
        }
    }
    scene.ClearGallery();
}

void BM_FrameWithPhoto(benchmark::State& state) {
    FrameOf(state, true);
}
void BM_FrameWithoutPhoto(benchmark::State& state) {
    FrameOf(state, false);
}

// The parts of one photo, from the frame as drawn.
void BM_PhotoReadScreen(benchmark::State& state) {
    Texture2D screen;
    for (auto _ : state) benchmark::DoNotOptimize(Scene().Renderer().ReadInto(screen));
}

std::vector<std::uint8_t> ScreenPng() {
    Texture2D screen;
    Scene().Renderer().ReadInto(screen);
    return screen.EncodeToPng();
}

void BM_PhotoEncodePng(benchmark::State& state) {
    Texture2D screen;
    Scene().Renderer().ReadInto(screen);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = screen.EncodeToPng().size();
    state.counters["png_kB"] = static_cast<double>(bytes) / 1024.0;
}

void BM_PhotoBase64BothWays(benchmark::State& state) {
    const std::vector<std::uint8_t> png = ScreenPng();
    for (auto _ : state) benchmark::DoNotOptimize(Base64::Decode(Base64::Encode(png)));
}

void BM_PhotoGalleryWrite(benchmark::State& state) {
    const std::vector<std::uint8_t> png = ScreenPng();
    FolderGallery gallery(Scene().Dir() / "write");
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gallery.SavePicture("photo_" + std::to_string(n++ % 20) + ".png", png));
    }
}

BENCHMARK(BM_FrameWithPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameWithoutPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PhotoReadScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PhotoEncodePng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PhotoBase64BothWays)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PhotoGalleryWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
