#pragma once

#include <cstdint>
#include <vector>

#include "sfxsynth/Recipe.h"

namespace Oakhaven::Sfxsynth {

// Renders a parsed recipe. In a loop, sound that rings past the loop point is added back at
// the start, so the clip played end to end is the same as the music carrying on.
class Synthesizer {
public:
    static int SampleCount(const Recipe& recipe);
    // The mix before normalisation.
    static std::vector<double> Mix(const Recipe& recipe);
    // 16-bit samples with the peak at the recipe's `peak` level.
    static std::vector<std::int16_t> Render(const Recipe& recipe);
};

}  // namespace Oakhaven::Sfxsynth
