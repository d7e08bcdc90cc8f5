#pragma once
#include "AppOptions.h"

namespace Velmora::Platform {
class GameContext;
}  // namespace Velmora::Platform

namespace Oakhaven::Treatworks {

// Runs the game for one command line: the content check, or a run in a window or headless.
class AppRunner {
public:
    static int Run(const AppOptions& options, const char* argv0);

private:
    static int RunCheck(Velmora::Platform::GameContext& context, const AppOptions& options, const char* argv0);
    static int RunGame(Velmora::Platform::GameContext& context, const AppOptions& options, const char* argv0);
};

}  // namespace Oakhaven::Treatworks
