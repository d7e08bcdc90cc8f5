/*
 * Carries out one parsed command line: it sets the log level, makes the context, registers the
 * content types in it, then either checks a content folder or plays a session. Both branches
 * borrow that one context, which lives until Run returns, and their result becomes Run's own.
 */
#include "AppRunner.h"

#include <cstdio>
#include <filesystem>

#include "game/TreatworksTypes.h"
#include "platform/ContentChecker.h"
#include "platform/GameContext.h"
#include "platform/GameSession.h"
#include "platform/Log.h"

namespace Oakhaven::Treatworks {

using namespace Velmora::Platform;

namespace {
// The folder named content beside the executable, so /opt/game/treatworks gives /opt/game/content
// whatever the working directory. If the /proc link can't be read, argv0 is resolved against the
// working directory instead.
std::filesystem::path DefaultContentFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path() / "content";
}
}  // namespace

int AppRunner::Run(const AppOptions& options, const char* argv0) {
    if (!options.logLevel.empty()) {
        LogLevel level;
        // level is unset until ParseLevel succeeds, so it is used only then.
        if (Log::ParseLevel(options.logLevel, level)) Log::SetStderrLevel(level);
    }
    // The run's services: made here, used by every world of the run, gone with it.
    GameContext context;
    // Comes before the branch because the check and the game both get their types from this
    // context.
    RegisterEveryContentType(context.Types());
    if (options.check) return RunCheck(context, options, argv0);
    return RunGame(context, options, argv0);
}

int AppRunner::RunCheck(GameContext& context, const AppOptions& options, const char* argv0) {
    std::filesystem::path dir =
        options.checkDir.empty() ? DefaultContentFolder(argv0) : std::filesystem::path(options.checkDir);
    std::vector<std::string> problems;
    int code = ContentChecker::Run(context, dir, problems);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    // The closing line follows the checker's code, not the number of problems, so it agrees with
    // the exit status.
    if (code == 0)
        std::printf("content ok: %s\n", dir.string().c_str());
    else
        std::printf("%zu problem(s) in %s\n", problems.size(), dir.string().c_str());
    return code;
}

int AppRunner::RunGame(GameContext& context, const AppOptions& options, const char* argv0) {
    GameSessionOptions session;
    session.window = !options.headless;
    session.audio = options.audio;
    session.overlay = options.overlay;
    // The content folder is settled here; other options left out pass through with their defaults,
    // such as -1 frames or an empty scene.
    session.contentDir =
        options.contentDir.empty() ? DefaultContentFolder(argv0) : std::filesystem::path(options.contentDir);
    session.scene = options.scene;
    session.frames = options.frames;
    session.dt = options.dt;
    session.width = options.width;
    session.height = options.height;
    session.dataDir = options.dataDir;
    session.seed = options.seed;
    session.inputFile = options.inputFile;
    session.dumpFile = options.dumpFile;
    session.screenshotFile = options.screenshot;
    session.screenshotsDir = options.screenshotsDir;
    session.every = options.every;
    session.memoryEvery = options.memoryEvery;
    return GameSession::Run(context, session);
}

}  // namespace Oakhaven::Treatworks
