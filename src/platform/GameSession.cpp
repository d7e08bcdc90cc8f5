#include "platform/GameSession.h"

#include <cstdio>
#include <memory>

#include "platform/AppEnvironment.h"
#include "platform/FileSystem.h"
#include "platform/Guid.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/SceneDump.h"
#include "platform/SceneManager.h"
#include "platform/SdlRenderer.h"
#include "platform/World.h"

namespace Velmora::Platform {

int GameSession::Run(const GameSessionOptions& options) {
    if (options.seed) Guid::SeedAll(*options.seed);
    AppEnvironment::Instance().SetDataFolder(options.dataDir.empty() ? FileSystem::DefaultDataFolder() : options.dataDir);

    World world;
    if (!world.Scenes().SetContentFolder(options.contentDir)) {
        Log::Error("cannot use the content folder " + options.contentDir.string());
        return 1;
    }
    Vector2 size = world.Scenes().Settings().referenceResolution;
    if (options.width > 0 && options.height > 0)
        size = {static_cast<float>(options.width), static_cast<float>(options.height)};
    world.SetScreenSize(size);

    InputScript script;
    if (!options.inputFile.empty()) {
        std::vector<std::string> errors;
        if (!script.Load(options.inputFile, errors)) {
            for (const std::string& e : errors) Log::Error(e);
            return 1;
        }
    }

    bool loaded = options.scene.empty() ? world.Scenes().LoadSceneNow(0) : world.Scenes().LoadSceneNow(options.scene);
    if (!loaded) {
        Log::Error("cannot load the scene " + (options.scene.empty() ? std::string("at build index 0") : options.scene));
        return 1;
    }

    // Rendered offscreen only when a picture is asked for.
    std::unique_ptr<SdlRenderer> renderer;
    bool pictures = !options.screenshotFile.empty() || (!options.screenshotsDir.empty() && options.every > 0);
    if (pictures) {
        renderer = std::make_unique<SdlRenderer>(static_cast<int>(size.x), static_cast<int>(size.y));
        if (!renderer->IsValid()) {
            Log::Error("cannot create the offscreen renderer");
            return 1;
        }
        if (!options.screenshotsDir.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(options.screenshotsDir, ec);
        }
    }

    long long frames = options.frames;
    if (frames < 0) frames = options.inputFile.empty() ? kDefaultFrames : script.LastFrame() + 1;
    for (long long frame = 1; frame <= frames; ++frame) {
        script.Apply(world, frame);
        world.Step(options.dt);
        if (renderer && !options.screenshotsDir.empty() && options.every > 0 && frame % options.every == 0) {
            char name[32];
            std::snprintf(name, sizeof(name), "frame_%06lld.png", frame);
            renderer->Render(world);
            renderer->SavePng((std::filesystem::path(options.screenshotsDir) / name).string());
        }
        if (world.QuitRequested()) break;
    }
    if (renderer && !options.screenshotFile.empty()) {
        renderer->Render(world);
        if (!renderer->SavePng(options.screenshotFile)) return 1;
    }

    if (!options.dumpFile.empty() && !SceneDump::WriteFile(world, options.dumpFile)) return 1;
    return 0;
}

}  // namespace Velmora::Platform
