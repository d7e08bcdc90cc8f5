#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Oakhaven::Treatworks {

// Command line of the treatworks executable.
struct AppOptions {
    bool headless = false;
    bool check = false;
    bool help = false;
    std::string checkDir;        // --check [DIR]
    std::string contentDir;      // --content DIR (default: content next to the binary)
    std::string scene;           // --scene NAME (default: build index 0)
    long long frames = -1;       // --frames N (default: until quit; headless default below)
    std::optional<float> dt;     // --dt SECONDS (default: 1/60 headless, real time in a window)
    int width = 0, height = 0;   // --size WxH (default: app.json)
    std::string dataDir;         // --data-dir DIR
    std::optional<std::uint64_t> seed;  // --seed N
    std::string inputFile;       // --input FILE
    std::string screenshot;      // --screenshot FILE
    std::string screenshotsDir;  // --screenshots DIR
    int every = 0;               // --every K
    std::string dumpFile;        // --dump FILE
    std::string logLevel;        // --log-level info|warning|error
    bool audio = false;          // --audio: the sound card in headless runs too
    bool overlay = false;        // --overlay: the debug overlay from the start (F3 toggles)
    int memoryEvery = 0;         // --memory-every K: live objects and memory logged every K frames

    // Parses argv; on failure returns false with a message in error.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static const char* Usage();
};

}  // namespace Oakhaven::Treatworks
