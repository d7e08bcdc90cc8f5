// Drawing costs at the phone's reference size: a busy frame, an idle frame, a screenshot.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/PngCodec.h"
#include "platform/SceneObject.h"
#include "platform/SdlRenderer.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "platform/World.h"

namespace {

using namespace Velmora::Platform;

constexpr int kWidth = 1080, kHeight = 1920, kSprites = 200, kSpriteSize = 128;

// A content folder with one 128 x 128 sprite: a soft disc with a transparent surround.
struct TempFolder {
    std::filesystem::path path;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& SpriteFolder() {
    static const TempFolder dir{[] {
        std::filesystem::path d = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "art");
        Texture2D t(kSpriteSize, kSpriteSize);
        for (int y = 0; y < kSpriteSize; ++y)
            for (int x = 0; x < kSpriteSize; ++x) {
                float dx = x - 63.5f, dy = y - 63.5f, r = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(60.0f - r, 0.0f, 1.0f);
                t.SetPixel(x, y, {1.0f, 0.4f + y / 400.0f, 0.5f, a});
            }
        PngCodec::WriteFile((d / "art" / "disc.png").string(), t.Rgba().data(), kSpriteSize, kSpriteSize, kSpriteSize * 4);
        return d;
    }()};
    return dir.path;
}

// A screen of 200 sprites with transparent surrounds over a background, one label; every
// `rotatedEvery`-th sprite turned (0: none).
struct Scene {
    World world;
    std::vector<SceneObject*> sprites;
    explicit Scene(int rotatedEvery = 0) {
        world.Context().Sprites().SetContentFolder(SpriteFolder());
        world.SetScreenSize({kWidth, kHeight});
        SceneObject* back = world.CreateObject("Background");
        back->Rect().SetAnchors({0, 0}, {1, 1});
        back->Rect().SetSizeDelta({0, 0});
        back->AddBehaviour<Image>()->SetColor({0.74f, 0.91f, 1.0f, 1.0f});
        SceneObject* group = world.CreateObject("Group");
        group->Rect().SetAnchors({0, 0}, {1, 1});
        group->Rect().SetSizeDelta({0, 0});
        group->AddBehaviour<CanvasGroup>();
        for (int i = 0; i < kSprites; ++i) {
            SceneObject* s = world.CreateObject("Sprite" + std::to_string(i), group);
            s->Rect().SetAnchors({0, 0}, {0, 0});
            s->Rect().SetSizeDelta({kSpriteSize, kSpriteSize});
            s->Rect().SetAnchoredPosition({static_cast<float>(80 + (i % 10) * 100), static_cast<float>(100 + (i / 10) * 90)});
            if (rotatedEvery > 0 && i % rotatedEvery == 0) s->Rect().SetLocalRotation(15.0f * (i % 7));
            Image* image = s->AddBehaviour<Image>();
            image->SetSprite("art/disc");
            image->SetColor({1, 1, 1, 1});
            sprites.push_back(s);
        }
        SceneObject* label = world.CreateObject("Title");
        label->Rect().SetSizeDelta({800, 160});
        label->Rect().SetAnchoredPosition({0, 800});
        label->AddBehaviour<Text>()->SetText("Treatworks");
        world.Step(1.0f / 60.0f);
    }
};

// A frame in which everything moved: update plus a full software render (goal: 8 ms). The
// argument turns every n-th sprite, which sends it through SDL's slower triangle path.
void BM_BusyFrame200Sprites(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    SdlRenderer renderer(kWidth, kHeight);
    renderer.Render(scene.world);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f;
        for (SceneObject* s : scene.sprites) {
            Vector2 p = s->Rect().AnchoredPosition();
            s->Rect().SetAnchoredPosition({p.x, p.y + (static_cast<int>(t) % 2 ? 1.0f : -1.0f)});
        }
        scene.world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(renderer.RenderIfChanged(scene.world));
    }
}
BENCHMARK(BM_BusyFrame200Sprites)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A frame in which nothing changed: the frame loop and the renderer's check (goal: 50 us CPU).
void BM_IdleFrame200Sprites(benchmark::State& state) {
    Scene scene;
    SdlRenderer renderer(kWidth, kHeight);
    renderer.Render(scene.world);
    for (auto _ : state) {
        scene.world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(renderer.RenderIfChanged(scene.world));
    }
}
BENCHMARK(BM_IdleFrame200Sprites)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Writing the drawn 1080 x 1920 frame as a PNG file (goal: 40 ms).
void BM_Screenshot1080x1920(benchmark::State& state) {
    Scene scene;
    SdlRenderer renderer(kWidth, kHeight);
    renderer.Render(scene.world);
    const std::string file = (SpriteFolder() / "shot.png").string();
    for (auto _ : state) benchmark::DoNotOptimize(renderer.SavePng(file));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_Screenshot1080x1920)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
