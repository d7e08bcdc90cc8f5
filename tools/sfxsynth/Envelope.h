#pragma once

namespace Oakhaven::Sfxsynth {

// Volume ADSR of one sound. It starts and ends at exactly zero and every stage joins the next
// without a step, so no sound can click however short its settings are.
class Envelope {
public:
    // Attack, decay and release shorter than this are lengthened to it.
    static constexpr double kMinEdge = 0.002;

    Envelope(double attack, double decay, double sustain, double release, double gate);

    // Level at t seconds after the sound starts.
    double Level(double t) const;
    // Seconds until the level is back at zero for good.
    double Length() const { return m_gate + m_release; }

private:
    double Held(double t) const;

    double m_attack;
    double m_decay;
    double m_sustain;
    double m_release;
    double m_gate;
    double m_releaseFrom;
};

}  // namespace Oakhaven::Sfxsynth
