/*
 * Filters one sample per Process call, using coefficients from SetCutoff, which must run first;
 * the two state values carry over when the cutoff changes.
 */
#include "sfxsynth/SvFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxsynth/Recipe.h"

namespace Oakhaven::Sfxsynth {

void SvFilter::SetCutoff(double hz, double q) {
    // Keeps the cutoff below half the sample rate, where the tangent grows without bound.
    const double fc = std::clamp(hz, 20.0, 0.45 * Recipe::kSampleRate);
    const double g = std::tan(std::numbers::pi * fc / Recipe::kSampleRate);
    m_k = 1 / std::max(q, 0.1);
    m_a1 = 1 / (1 + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

double SvFilter::Process(double x) {
    const double v3 = x - m_ic2;
    const double v1 = m_a1 * m_ic1 + m_a2 * v3;
    const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2 * v1 - m_ic1;
    m_ic2 = 2 * v2 - m_ic2;
    return m_mode == Mode::LowPass ? v2 : x - m_k * v1 - v2;
}

}  // namespace Oakhaven::Sfxsynth
