/*
 * Measures a finished clip. Length and levels come straight from the 16-bit samples as fractions
 * of full scale, while the centroid comes from the spectra of overlapping windowed frames, each
 * run through Fft.
 */
#include "sfxsynth/SoundStats.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>

namespace Oakhaven::Sfxsynth {

namespace {

constexpr double kFullScale = 32768.0;
constexpr std::size_t kFrame = 2048;

// Transforms in place and needs a power-of-two size, which kFrame is. The first loop puts the
// values in bit-reversed order (of 8, index 1 swaps with 4); the second merges blocks of doubling
// length.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

double Db(double ratio) {
    // Silence gets a floor of -200, as its logarithm would be minus infinity.
    return ratio > 0 ? 20 * std::log10(ratio) : -200;
}

}  // namespace

SoundStats SoundStats::Measure(const std::vector<std::int16_t>& samples, int sampleRate) {
    SoundStats s;
    if (samples.empty() || sampleRate <= 0) return s;
    s.seconds = static_cast<double>(samples.size()) / sampleRate;

    double peak = 0;
    double sumSquares = 0;
    for (std::int16_t v : samples) {
        peak = std::max(peak, std::fabs(static_cast<double>(v)));
        sumSquares += static_cast<double>(v) * v;
    }
    s.peakDb = Db(peak / kFullScale);
    s.rmsDb = Db(std::sqrt(sumSquares / static_cast<double>(samples.size())) / kFullScale);
    // The samples widen to int before std::abs, so -32768 does not overflow.
    s.edge = std::max(std::abs(samples.front()), std::abs(samples.back())) / kFullScale;
    s.loopJump = std::abs(static_cast<int>(samples.back()) - samples.front()) / kFullScale;

    std::vector<double> window(kFrame);
    // A Hann window fades each frame towards its ends, so cutting the clip into frames smears the
    // spectrum less.
    for (std::size_t i = 0; i < kFrame; ++i)
        window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kFrame);
    std::vector<std::complex<double>> bins(kFrame);
    double weighted = 0;
    double total = 0;
    // Whole frames only: a frame cut off by the clip's end would add splatter the listener never
    // hears. A clip shorter than one frame is padded with the silence it ends in.
    for (std::size_t start = 0; start == 0 || start + kFrame <= samples.size(); start += kFrame / 2) {
        for (std::size_t i = 0; i < kFrame; ++i) {
            const std::size_t at = start + i;
            bins[i] = at < samples.size() ? window[i] * samples[at] / kFullScale : 0.0;
        }
        Fft(bins);
        // Skips bin 0, the constant offset, and the mirrored upper half. Bin 64 at 32000 Hz stands
        // for 64 * 32000 / 2048 = 1000 Hz.
        for (std::size_t k = 1; k < kFrame / 2; ++k) {
            const double magnitude = std::abs(bins[k]);
            weighted += magnitude * static_cast<double>(k) * sampleRate / kFrame;
            total += magnitude;
        }
    }
    s.centroidHz = total > 0 ? weighted / total : 0;
    return s;
}

}  // namespace Oakhaven::Sfxsynth
