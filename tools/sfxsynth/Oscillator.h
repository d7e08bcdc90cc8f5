#pragma once

#include <cstdint>

#include "sfxsynth/Random.h"
#include "sfxsynth/Recipe.h"

namespace Oakhaven::Sfxsynth {

// One waveform generator. Square and saw are band-limited (PolyBLEP) so high notes do not
// fold back into harsh aliases.
class Oscillator {
public:
    Oscillator(Wave wave, std::uint64_t seed);

    // Next sample in [-1, 1]; `increment` is the frequency divided by the sample rate.
    double Next(double increment);

private:
    Wave m_wave;
    double m_phase = 0;
    Random m_noise;
};

}  // namespace Oakhaven::Sfxsynth
