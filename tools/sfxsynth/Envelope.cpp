/*
 * Computes a sound's volume at a given time. Held gives the attack, decay and sustain curve; Level
 * follows it up to the gate, then fades from the level reached there.
 */
#include "sfxsynth/Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Oakhaven::Sfxsynth {

Envelope::Envelope(double attack, double decay, double sustain, double release, double gate)
    : m_attack(std::max(attack, kMinEdge)),
      m_decay(std::max(decay, kMinEdge)),
      m_sustain(std::clamp(sustain, 0.0, 1.0)),
      m_release(std::max(release, kMinEdge)),
      m_gate(std::max(gate, 0.0)),
      m_releaseFrom(0) {
    // Held reads the stages set above. A gate may end mid-attack: with attack 0.1 and gate 0.05
    // the release starts from 0.5.
    m_releaseFrom = Held(m_gate);
}

double Envelope::Held(double t) const {
    // Raised-cosine attack and quadratic decay/release: soft corners, no audible steps.
    if (t <= 0) return 0;
    if (t < m_attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / m_attack);
    const double d = t - m_attack;
    if (d < m_decay) {
        const double u = 1 - d / m_decay;
        return m_sustain + (1 - m_sustain) * u * u;
    }
    return m_sustain;
}

double Envelope::Level(double t) const {
    if (t < m_gate) return Held(t);
    const double u = (t - m_gate) / m_release;
    if (u >= 1) return 0;
    return m_releaseFrom * (1 - u) * (1 - u);
}

}  // namespace Oakhaven::Sfxsynth
