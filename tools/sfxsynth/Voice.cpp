/*
 * Produces one voice a sample at a time, with every modulation computed from the time since the
 * voice began. Next advances the sample index, oscillator and filters together, so samples must be
 * drawn in order and a voice cannot be rewound. The track is held by reference and must outlive
 * the voice.
 */
#include "sfxsynth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Oakhaven::Sfxsynth {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDt = 1.0 / Recipe::kSampleRate;
constexpr double kHighpassQ = 0.707;
}  // namespace

Voice::Voice(const Recipe::Track& track, double frequency, std::optional<Envelope> envelope,
             double sweepSeconds, std::uint64_t seed)
    : m_track(track),
      m_frequency(frequency),
      m_envelope(envelope),
      m_sweepSeconds(sweepSeconds),
      m_osc(track.wave, seed),
      m_lowpass(SvFilter::Mode::LowPass),
      m_highpass(SvFilter::Mode::HighPass) {
    // Fixed cutoffs are set once here; Next recomputes them per sample only when a sweep or wobble
    // moves them.
    m_filtersMove = track.wobbleDepth > 0 ||
                    (track.lowpassFrom > 0 && track.lowpassTo != track.lowpassFrom) ||
                    (track.highpassFrom > 0 && track.highpassTo != track.highpassFrom);
    if (track.lowpassFrom > 0) m_lowpass.SetCutoff(track.lowpassFrom, track.resonance);
    if (track.highpassFrom > 0) m_highpass.SetCutoff(track.highpassFrom, kHighpassQ);
}

int Voice::Length() const {
    if (!m_envelope) return 0;
    return static_cast<int>(std::ceil(m_envelope->Length() * Recipe::kSampleRate)) + 1;
}

double Voice::Cutoff(double from, double to, double t) const {
    double hz = from;
    // Sweeps by equal ratios, then holds the end value: 400 to 1600 Hz passes 800 Hz halfway.
    if (to != from && m_sweepSeconds > 0) hz = from * std::pow(to / from, std::min(1.0, t / m_sweepSeconds));
    // Depth is in octaves: 1 swings the cutoff between half and double.
    if (m_track.wobbleDepth > 0)
        hz *= std::exp2(m_track.wobbleDepth * std::sin(kTwoPi * m_track.wobbleRate * t));
    return hz;
}

double Voice::Next() {
    const Recipe::Track& tr = m_track;
    const double t = static_cast<double>(m_index++) * kDt;

    double semitones = 0;
    // The offset shrinks linearly to zero: 12 semitones is 6 at half of pitchTime. A zero
    // pitchTime never enters the division.
    if (t < tr.pitchTime) semitones += tr.pitchOffset * (1 - t / tr.pitchTime);
    if (tr.vibratoDepth > 0) semitones += tr.vibratoDepth * std::sin(kTwoPi * tr.vibratoRate * t);
    const double hz = semitones != 0 ? m_frequency * std::exp2(semitones / 12) : m_frequency;
    double x = m_osc.Next(hz * kDt);

    if (tr.lowpassFrom > 0) {
        if (m_filtersMove) m_lowpass.SetCutoff(Cutoff(tr.lowpassFrom, tr.lowpassTo, t), tr.resonance);
        x = m_lowpass.Process(x);
    }
    if (tr.highpassFrom > 0) {
        if (m_filtersMove) m_highpass.SetCutoff(Cutoff(tr.highpassFrom, tr.highpassTo, t), kHighpassQ);
        x = m_highpass.Process(x);
    }

    double level = m_envelope ? m_envelope->Level(t) : 1.0;
    // Starts at full level and dips to 1 - depth half a cycle later, so depth 0.4 reaches 0.6.
    if (tr.tremoloDepth > 0)
        level *= 1 - tr.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * tr.tremoloRate * t));
    return x * level;
}

}  // namespace Oakhaven::Sfxsynth
