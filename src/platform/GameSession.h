#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Velmora::Platform {

struct GameSessionOptions {
    std::filesystem::path contentDir;
    std::string scene;  // empty: build index 0
    long long frames = -1;  // -1: until the input script quits (or a default length)
    float dt = 1.0f / 60.0f;
    int width = 0, height = 0;  // 0: the content's reference resolution
    std::filesystem::path dataDir;  // empty: the per-user preference folder
    std::optional<std::uint64_t> seed;
    std::string inputFile;
    std::string dumpFile;
    std::string screenshotFile;  // PNG of the last frame
    std::string screenshotsDir;  // PNG of every `every`-th frame, frame_000060.png, ...
    int every = 0;
};

// One headless run of the game over a content folder: the frame loop with a fixed time
// step, an optional input script, offscreen screenshots and an optional scene dump at the end. Every behaviour
// type the content uses must be registered before.
class GameSession {
public:
    static constexpr long long kDefaultFrames = 300;
    // 0 on success; 1 when the content, the scene or the input script cannot be used.
    static int Run(const GameSessionOptions& options);
};

}  // namespace Velmora::Platform
