#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Oakhaven::Sfxsynth {

// The command line: sfxsynth RECIPE OUT.wav [--stats]
class SfxsynthTool {
public:
    // Exit code: 0 written, 1 bad recipe or unwritable output (nothing written), 2 usage.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    static std::optional<std::string> ReadText(const std::string& path);
};

}  // namespace Oakhaven::Sfxsynth
