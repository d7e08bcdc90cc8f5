#include "AppRunner.h"

#include <cstdio>
#include <filesystem>

#include "platform/AppEnvironment.h"
#include "platform/ContentChecker.h"
#include "platform/FileSystem.h"
#include "platform/Guid.h"
#include "platform/InputScript.h"
#include "platform/Log.h"
#include "platform/SceneDump.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace Oakhaven::Treatworks {

using namespace Velmora::Platform;

namespace {
std::filesystem::path DefaultContentFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path() / "content";
}

constexpr long long kDefaultHeadlessFrames = 300;
}  // namespace

int AppRunner::Run(const AppOptions& options, const char* argv0) {
    if (!options.logLevel.empty()) {
        LogLevel level;
        if (Log::ParseLevel(options.logLevel, level)) Log::SetStderrLevel(level);
    }
    RegisterAllTypes();
    if (options.check) return RunCheck(options, argv0);
    return RunGame(options, argv0);
}

int AppRunner::RunCheck(const AppOptions& options, const char* argv0) {
    std::filesystem::path dir = options.checkDir.empty() ? DefaultContentFolder(argv0) : options.checkDir;
    std::vector<std::string> problems;
    int code = ContentChecker::Run(dir, problems);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (code == 0) std::printf("content ok: %s\n", dir.string().c_str());
    else std::printf("%zu problem(s) in %s\n", problems.size(), dir.string().c_str());
    return code;
}

int AppRunner::RunGame(const AppOptions& options, const char* argv0) {
    if (options.seed) Guid::SeedAll(*options.seed);
    if (!options.headless) Log::Warning("window rendering is not built yet; running headless");

    AppEnvironment::Instance().SetDataFolder(options.dataDir.empty() ? FileSystem::DefaultDataFolder()
                                                                     : std::filesystem::path(options.dataDir));
    std::filesystem::path content = options.contentDir.empty() ? DefaultContentFolder(argv0) : options.contentDir;

    World world;
    if (!world.Scenes().SetContentFolder(content)) {
        Log::Error("cannot use the content folder " + content.string());
        return 1;
    }
    const AppSettings& settings = world.Scenes().Settings();
    Vector2 size = settings.referenceResolution;
    if (options.width > 0) size = {static_cast<float>(options.width), static_cast<float>(options.height)};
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

    long long frames = options.frames;
    if (frames < 0) frames = options.inputFile.empty() ? kDefaultHeadlessFrames : script.LastFrame() + 1;
    for (long long frame = 1; frame <= frames; ++frame) {
        script.Apply(world, frame);
        world.Step(options.dt);
        if (world.QuitRequested()) break;
    }

    if (!options.dumpFile.empty() && !SceneDump::WriteFile(world, options.dumpFile)) return 1;
    return 0;
}

}  // namespace Oakhaven::Treatworks
