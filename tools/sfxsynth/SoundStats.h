#pragma once

#include <cstdint>
#include <vector>

namespace Oakhaven::Sfxsynth {

// Figures for judging a clip without listening to it.
struct SoundStats {
    double seconds = 0;
    double peakDb = -200;  // dBFS
    double rmsDb = -200;
    // Magnitude-weighted mean frequency over the whole clip; high values sound harsh.
    double centroidHz = 0;
    // Largest of the first and last sample, as a fraction of full scale.
    double edge = 0;
    // Step from the last sample back to the first, as a fraction of full scale.
    double loopJump = 0;

    static SoundStats Measure(const std::vector<std::int16_t>& samples, int sampleRate);
};

}  // namespace Oakhaven::Sfxsynth
