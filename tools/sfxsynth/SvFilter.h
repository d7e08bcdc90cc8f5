#pragma once

namespace Oakhaven::Sfxsynth {

// Two-pole state-variable filter (trapezoidal form): stays stable while its cutoff sweeps
// every sample.
class SvFilter {
public:
    enum class Mode { LowPass, HighPass };

    explicit SvFilter(Mode mode) : m_mode(mode) {}

    void SetCutoff(double hz, double q);
    double Process(double x);

private:
    Mode m_mode;
    double m_k = 1.414;
    double m_a1 = 0;
    double m_a2 = 0;
    double m_a3 = 0;
    double m_ic1 = 0;
    double m_ic2 = 0;
};

}  // namespace Oakhaven::Sfxsynth
