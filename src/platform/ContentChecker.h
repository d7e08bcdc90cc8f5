#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Velmora::Platform {

class GameContext;

// Validates a content folder the way the game would load it: build.json, app.json, every
// scene in the build list and every template under templates/ (recursively), and then what
// they name: sprites, sound clips, scenes, tween ids and whatever else the registered
// ContentChecks look at. Each problem is one line, "<file>: <JSON path>: <reason>". Behaviour
// types (and their checks) must be registered in the context first.
class ContentChecker {
public:
    // 0 when nothing is wrong, 1 otherwise; the problems are appended, in a stable order.
    static int Run(GameContext& context, const std::filesystem::path& contentDir, std::vector<std::string>& problems);
};

}  // namespace Velmora::Platform
