#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Velmora::Platform {

class GameContext;

struct GameSessionOptions {
    std::filesystem::path contentDir;
    std::string scene;  // empty: build index 0
    long long frames = -1;  // -1: until quit (headless: until the input script ends, or a default length)
    std::optional<float> dt;  // fixed time step; none: 1/60 headless, the real frame time in a window
    int width = 0, height = 0;  // 0: the content's reference resolution (a window fits it to the display)
    std::filesystem::path dataDir;  // empty: the per-user preference folder
    std::optional<std::uint64_t> seed;
    std::string inputFile;
    std::string dumpFile;
    std::string screenshotFile;  // PNG of the last frame
    std::string screenshotsDir;  // PNG of every `every`-th frame, frame_000060.png, ...
    int every = 0;
    bool window = false;  // draw into a window with real input; otherwise offscreen
    bool audio = false;   // the sound card (always in a window); otherwise simulated sound
    bool overlay = false; // the debug overlay from the start (F3 toggles it)
    // Every this many frames, and at the end of the run, one log line of the live objects and
    // the process's memory (0: never), for long random runs that must stay flat:
    //   "memory: frame 600, scene slushy, live objects 812, resident 95280 kB, peak 101200 kB"
    int memoryEvery = 0;
    std::string title = "Treatworks";
};

// One run of the game over a content folder: the frame loop, drawing into a window or an
// offscreen image, real or scripted input, screenshots and an optional scene dump at the
// end. However the run ends in order (the window closed, the script's "quit", the last of
// its frames), the world's behaviours hear AppLeave::Quit before it is over, so the play is
// saved. Every behaviour type the content uses must be registered in the context before.
class GameSession {
public:
    static constexpr long long kDefaultFrames = 300;
    // 0 on success; 1 when the content, the scene, the input script or the display cannot
    // be used (a missing content folder and an unknown scene name are said in words). The
    // run's world uses the context's services; a sound card or a recording link opener it
    // installs there is taken out again at the end.
    static int Run(GameContext& context, const GameSessionOptions& options);
};

}  // namespace Velmora::Platform
