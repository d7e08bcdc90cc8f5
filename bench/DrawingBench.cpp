// A frame of a drag over a drawing canvas that already shows 5,000 dots: the game controller's
// frame, in which the drawing controller hands the pen tip to the canvas and the canvas tests
// the point against every dot before it shows one more (goal: 50 us, no allocation), and that
// frame drawn at 1080 x 1920 by the software renderer offscreen (goal: 8 ms), where the page's
// paint layer puts its kept picture back and draws only the new dot over it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ISceneStarter.h"
#include "platform/CanvasScaler.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/LayoutRectRef.h"
#include "platform/PlatformTypes.h"
#include "platform/PngCodec.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/SpriteCatalog.h"
#include "platform/Texture2D.h"
#include "platform/World.h"
#include "pretend/PtdCanvas.h"
#include "pretend/PtdDrawer.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "support/AllocationScope.h"

namespace {

using namespace Velmora;
using namespace Velmora::Platform;
using Velmora::Pretend::PtdCanvas;
using Velmora::Pretend::PtdDrawer;
using Velmora::Pretend::PtdGameController;
using Velmora::Pretend::PtdObject;

constexpr int kWidth = 1080, kHeight = 1920, kShown = 5000, kCapacity = 6000, kDotSize = 56;

struct TempFolder {
    std::filesystem::path path;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A content folder with one white disc, the demo's dot.
const std::filesystem::path& SpriteFolder() {
    static const TempFolder dir{[] {
        std::filesystem::path d =
            std::filesystem::temp_directory_path() / ("velmora-drawing-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "art");
        Texture2D t(kDotSize, kDotSize);
        for (int y = 0; y < kDotSize; ++y)
            for (int x = 0; x < kDotSize; ++x) {
                const float dx = x - 27.5f, dy = y - 27.5f, r = std::sqrt(dx * dx + dy * dy);
                t.SetPixel(x, y, {1, 1, 1, std::clamp(27.5f - r, 0.0f, 1.0f)});
            }
        PngCodec::WriteFile((d / "art" / "dot.png").string(), t.Rgba().data(), kDotSize, kDotSize,
                            kDotSize * 4);
        return d;
    }()};
    return dir.path;
}

class NoEngine : public Core::ISceneStarter {
public:
    Core::VelEngine* Engine() const override { return nullptr; }
    const std::vector<Core::ISceneController*>& Controllers() const override { return m_none; }

private:
    std::vector<Core::ISceneController*> m_none;
};

// A white page of 1000 x 1400 with a canvas of 6,000 dots, 5,000 of them already drawn in a
// scribble over the whole page, and a pen being dragged.
struct Page {
    World world;
    NoEngine starter;
    PtdGameController* gc = nullptr;
    PtdCanvas* canvas = nullptr;
    SceneObject* pen = nullptr;
    float t = 0;

    Page() {
        RegisterPlatformTypes(world.Context().Types());
        world.Context().Sprites().SetContentFolder(SpriteFolder());
        world.SetScreenSize({kWidth, kHeight});
        SceneObject* root = world.CreateObject("Canvas");
        root->AddBehaviour<CanvasScaler>()->Refresh();
        SceneObject* main = world.CreateObject("Main", root);
        main->Rect().SetSizeDelta({kWidth, kHeight});
        SceneObject* paper = world.CreateObject("Paper", main);
        paper->Rect().SetSizeDelta({1000, 1400});
        paper->AddBehaviour<Image>()->SetColor({1, 1, 1, 1});
        paper->AddBehaviour<PtdObject>();
        SceneObject* dot = world.CreateObject("Dot", paper);
        dot->Rect().SetSizeDelta({56, 56});
        dot->AddBehaviour<Image>()->SetSprite("art/dot");
        canvas = paper->AddBehaviour<PtdCanvas>();
        canvas->m_canvasArea = LayoutRectRef(paper);
        canvas->m_reference.Reset(dot->GetBehaviour<Image>());
        canvas->m_size = {56, 56};
        canvas->m_maxCapacity = kCapacity;
        pen = world.CreateObject("Pen", main);
        pen->Rect().SetSizeDelta({130, 300});
        pen->AddBehaviour<PtdObject>();
        SceneObject* tip = world.CreateObject("Tip", pen);
        tip->Rect().SetSizeDelta({16, 16});
        auto* drawer = pen->AddBehaviour<PtdDrawer>();
        drawer->m_drawArea = LayoutRectRef(tip);
        drawer->m_color = {0.31f, 0.48f, 1.0f, 1.0f};
        gc = world.CreateObject("Game")->AddBehaviour<PtdGameController>();
        gc->m_mainScreen.Reset(main);
        gc->m_objectRoot = LayoutRectRef(main);
        gc->m_layerGroup = LayoutRectRef(main);
        gc->StartSceneController(starter);
        const Vector2 centre = paper->Rect().WorldPosition();
        for (int i = 0; i < kShown; ++i) {
            const float a = static_cast<float>(i) * 0.37f;
            canvas->Draw(centre + Vector2{460.0f * std::sin(a * 0.53f), 660.0f * std::cos(a * 0.31f)},
                         {1, 0.3f, 0.4f, 1});
        }
        gc->BeginComponentInteraction(*pen->GetBehaviour<PtdObject>());
        world.Step(1.0f / 60.0f);
    }
    // The pen moves on; the game controller's frame paints under its tip.
    void Frame() {
        t += 1.0f;
        pen->Rect().SetAnchoredPosition(
            {std::fmod(t * 13.0f, 900.0f) - 450.0f, std::fmod(t * 7.0f, 1200.0f) - 600.0f});
        gc->UpdateSceneController(1.0f / 60.0f);
    }
};

void BM_DragFrameOver5000Dots(benchmark::State& state) {
    Page page;
    for (int i = 0; i < 100; ++i) page.Frame();  // the dot under the tip in use, its vectors warm
    const Bench::AllocationScope scope;
    for (auto _ : state) page.Frame();
    state.counters["allocations"] = static_cast<double>(scope.Allocations());
    state.counters["dots"] = static_cast<double>(page.canvas->CurIdx());
}
BENCHMARK(BM_DragFrameOver5000Dots)->Unit(benchmark::kMicrosecond)->Iterations(800);

void BM_DragFrameOver5000DotsDrawn(benchmark::State& state) {
    Page page;
    SdlRenderer renderer(kWidth, kHeight);
    renderer.Render(page.world);
    for (auto _ : state) {
        page.Frame();
        page.world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(renderer.RenderIfChanged(page.world));
    }
}
BENCHMARK(BM_DragFrameOver5000DotsDrawn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
