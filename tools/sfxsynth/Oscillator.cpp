/*
 * Produces one sample per call from a phase in [0, 1) that Next advances afterwards. PolyBlep
 * rounds off the jumps of square and saw; noise ignores the phase and draws from its own seeded
 * generator.
 */
#include "sfxsynth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Oakhaven::Sfxsynth {

namespace {

// Residual that smooths a unit step at phase 0 over one sample either side.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, std::uint64_t seed) : m_wave(wave), m_noise(seed) {}

double Oscillator::Next(double increment) {
    // The cap keeps one subtraction enough to wrap the phase and the two PolyBlep branches apart.
    // With dt at 0 neither branch is entered, so nothing divides by zero.
    const double dt = std::clamp(increment, 0.0, 0.49);
    const double p = m_phase;
    double out = 0;
    switch (m_wave) {
        case Wave::Sine:
            out = std::sin(2 * std::numbers::pi * p);
            break;
        case Wave::Triangle: {
            // Phase-shifted so it starts at 0 rising, like the sine.
            double q = p + 0.75;
            if (q >= 1) q -= 1;
            out = 2 * std::fabs(2 * q - 1) - 1;
            break;
        }
        case Wave::Square: {
            double q = p + 0.5;
            if (q >= 1) q -= 1;
            // The wave jumps up at phase 0 and down at 0.5, hence two corrections of opposite
            // sign.
            out = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(q, dt);
            break;
        }
        case Wave::Saw:
            out = 2 * p - 1 - PolyBlep(p, dt);
            break;
        case Wave::Noise:
            out = 2 * m_noise.Uniform() - 1;
            break;
    }
    m_phase += dt;
    if (m_phase >= 1) m_phase -= 1;
    return out;
}

}  // namespace Oakhaven::Sfxsynth
