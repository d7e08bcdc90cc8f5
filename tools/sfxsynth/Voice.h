#pragma once

#include <cstdint>
#include <optional>

#include "sfxsynth/Envelope.h"
#include "sfxsynth/Oscillator.h"
#include "sfxsynth/Recipe.h"
#include "sfxsynth/SvFilter.h"

namespace Oakhaven::Sfxsynth {

// One sound of a track, sample by sample: oscillator with pitch glide and vibrato, then the
// track's filters, then its envelope and tremolo.
class Voice {
public:
    // Without an envelope the voice is a drone at full level. Filter sweeps run over
    // `sweepSeconds`.
    Voice(const Recipe::Track& track, double frequency, std::optional<Envelope> envelope, double sweepSeconds,
          std::uint64_t seed);

    double Next();
    // Samples until the envelope has closed, its last one at level zero; 0 for a drone.
    int Length() const;

private:
    double Cutoff(double from, double to, double t) const;

    const Recipe::Track& m_track;
    double m_frequency;
    std::optional<Envelope> m_envelope;
    double m_sweepSeconds;
    Oscillator m_osc;
    SvFilter m_lowpass;
    SvFilter m_highpass;
    bool m_filtersMove;
    long m_index = 0;
};

}  // namespace Oakhaven::Sfxsynth
