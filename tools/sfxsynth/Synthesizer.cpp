/*
 * Turns a recipe into samples by adding the sounds and drones of its tracks into one buffer of
 * doubles. Render calls Mix, which sizes the buffer with SampleCount and passes it to AddSound and
 * AddDrone, where a fresh Voice supplies the samples. Scaling waits until the whole mix exists,
 * because the peak depends on how the sounds overlap.
 */
#include "sfxsynth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sfxsynth/Envelope.h"
#include "sfxsynth/Random.h"
#include "sfxsynth/Voice.h"

namespace Oakhaven::Sfxsynth {

namespace {

constexpr double kRate = Recipe::kSampleRate;

void AddSound(const Recipe& recipe, const Recipe::Track& track, const Recipe::Sound& sound,
              std::uint64_t seed, std::vector<double>& mix) {
    const Envelope env(track.attack, track.decay, track.sustain, track.release, sound.gate);
    Voice voice(track, sound.frequency, env, env.Length(), seed);
    const long n = static_cast<long>(mix.size());
    const long length = voice.Length();
    long at = std::lround(sound.start * kRate);
    // A start beyond the loop wraps: with 1000 samples, 1200 becomes 200. A sound longer than the
    // loop wraps repeatedly below and overlaps itself.
    if (recipe.loop) at %= n;
    for (long i = 0; i < length; ++i) {
        if (at >= n) {
            if (!recipe.loop) break;
            at = 0;
        }
        mix[static_cast<std::size_t>(at++)] += track.gain * voice.Next();
    }
}

void AddDrone(const Recipe::Track& track, const Recipe::Drone& drone, std::uint64_t seed,
              std::vector<double>& mix) {
    const std::size_t n = mix.size();
    // At most half the clip, so the faded part always fits in the mix.
    const std::size_t fade = std::min(n / 2, static_cast<std::size_t>(std::lround(drone.crossfade * kRate)));
    Voice voice(track, drone.frequency, std::nullopt, static_cast<double>(n) / kRate, seed);
    std::vector<double> bed(n + fade);
    for (double& s : bed) s = voice.Next();
    // Equal-power crossfade of what follows the loop point into the start: the bed's
    // content at the loop point continues exactly where sample 0 picks up.
    for (std::size_t i = 0; i < fade; ++i) {
        // The half-sample offset keeps the fade symmetric: a fade of 2 gives x = 0.25 and 0.75.
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        const double in = std::sin(0.5 * std::numbers::pi * x);
        const double out = std::cos(0.5 * std::numbers::pi * x);
        mix[i] += track.gain * (bed[i] * in + bed[n + i] * out);
    }
    for (std::size_t i = fade; i < n; ++i) mix[i] += track.gain * bed[i];
}

}  // namespace

int Synthesizer::SampleCount(const Recipe& recipe) {
    // At least one sample, so the modulo in AddSound never divides by zero.
    if (recipe.loop) return std::max(1, static_cast<int>(std::lround(recipe.length * kRate)));
    // One sample past the last sound's end, where every envelope is back at zero.
    return static_cast<int>(std::ceil(recipe.length * kRate)) + 1;
}

std::vector<double> Synthesizer::Mix(const Recipe& recipe) {
    std::vector<double> mix(static_cast<std::size_t>(SampleCount(recipe)), 0.0);
    for (std::size_t ti = 0; ti < recipe.tracks.size(); ++ti) {
        const Recipe::Track& track = recipe.tracks[ti];
        const std::uint64_t trackSeed = Random::Mix(recipe.seed, ti);
        for (std::size_t si = 0; si < track.sounds.size(); ++si)
            AddSound(recipe, track, track.sounds[si], Random::Mix(trackSeed, si), mix);
        // No sound index reaches all ones, so the drone's seed is mixed from a value of its own.
        if (track.drone) AddDrone(track, *track.drone, Random::Mix(trackSeed, ~0ULL), mix);
    }
    return mix;
}

std::vector<std::int16_t> Synthesizer::Render(const Recipe& recipe) {
    const std::vector<double> mix = Mix(recipe);
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    const double target = std::pow(10.0, recipe.peakDb / 20);
    // A silent mix stays silent instead of dividing by zero. At -20 dB the target is 0.1, so a
    // peak of 0.5 gives scale 0.2 and a loudest sample of 3277.
    const double scale = peak > 0 ? target / peak : 0;
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // A level above 0 dB would exceed 16 bits, so clamp before the cast.
        const double v = std::clamp(std::round(mix[i] * scale * 32767.0), -32768.0, 32767.0);
        out[i] = static_cast<std::int16_t>(v);
    }
    return out;
}

}  // namespace Oakhaven::Sfxsynth
