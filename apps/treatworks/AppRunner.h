#pragma once
#include "AppOptions.h"

namespace Oakhaven::Treatworks {

// Runs the game for one command line: the content check, or a run in a window or headless.
class AppRunner {
public:
    static int Run(const AppOptions& options, const char* argv0);

private:
    static int RunCheck(const AppOptions& options, const char* argv0);
    static int RunGame(const AppOptions& options, const char* argv0);
};

// Registers every behaviour type of the framework and the game for scene files.
void RegisterAllTypes();

}  // namespace Oakhaven::Treatworks
