/*
 * Runs the command line: checks the arguments, reads and parses the recipe, renders it to 16-bit
 * samples and writes them as a WAV file. Each step returns early on failure, so a bad recipe never
 * reaches the output path. Faults go to `err`, and only the optional figures go to `out`.
 */
#include "sfxsynth/SfxsynthTool.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "sfxsynth/Recipe.h"
#include "sfxsynth/RecipeParser.h"
#include "sfxsynth/SoundStats.h"
#include "sfxsynth/Synthesizer.h"
#include "sfxsynth/WavFile.h"

namespace Oakhaven::Sfxsynth {

std::optional<std::string> SfxsynthTool::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it comes back as an empty string
    // and the parser reports the missing tracks.
    if (in.bad()) return std::nullopt;
    return text.str();
}

int SfxsynthTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The flag counts only as the third argument; anything else there is a usage error.
    const bool stats = args.size() == 3 && args[2] == "--stats";
    if (args.size() != 2 && !stats) {
        err << "usage: sfxsynth RECIPE OUT.wav [--stats]\n";
        return 2;
    }
    const std::string& recipePath = args[0];
    const std::string& outPath = args[1];

    const std::optional<std::string> text = ReadText(recipePath);
    if (!text) {
        err << recipePath << ": cannot read the recipe\n";
        return 1;
    }
    Recipe recipe;
    if (const std::optional<RecipeError> fault = RecipeParser::Parse(*text, recipe)) {
        err << recipePath << ":" << fault->line << ": " << fault->reason << "\n";
        return 1;
    }
    const std::vector<std::int16_t> samples = Synthesizer::Render(recipe);
    if (!WavFile::WriteAtomically(outPath, WavFile::Encode(samples, Recipe::kSampleRate))) {
        err << outPath << ": cannot write the clip\n";
        return 1;
    }
    if (stats) {
        const SoundStats s = SoundStats::Measure(samples, Recipe::kSampleRate);
        char line[200];
        std::snprintf(line, sizeof line,
                      "%s: %.3f s, peak %.2f dBFS, rms %.2f dBFS, centroid %.0f Hz, loop jump %.4f\n",
                      outPath.c_str(), s.seconds, s.peakDb, s.rmsDb, s.centroidHz, s.loopJump);
        out << line;
    }
    return 0;
}

}  // namespace Oakhaven::Sfxsynth
