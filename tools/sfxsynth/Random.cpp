/*
 * Generates repeatable random numbers from a 64-bit state; equal seeds give equal sequences.
 */
#include "sfxsynth/Random.h"

namespace Oakhaven::Sfxsynth {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

Random::Random(std::uint64_t seed) {
    m_state = seed + kIncrement;
    // The first output is dropped, which steps the seed through the multiplier once.
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = m_state;
    m_state = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // When rot is 0 the mask turns a shift by 32, which is undefined, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Random::Uniform() {
    // The largest result is (2^32 - 1) / 2^32, just below 1.
    return NextU32() * (1.0 / 4294967296.0);
}

std::uint64_t Random::Mix(std::uint64_t a, std::uint64_t b) {
    // splitmix64 finaliser over the pair
    std::uint64_t z = a * 0x9E3779B97F4A7C15ULL + b + 0x632BE59BD9B4E019ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace Oakhaven::Sfxsynth
