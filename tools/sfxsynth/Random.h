#pragma once

#include <cstdint>

namespace Oakhaven::Sfxsynth {

// PCG32. Ours rather than <random> so the bytes of a clip do not depend on the standard
// library's distribution code.
class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint32_t NextU32();
    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

    // Derives an independent seed, so each track and sound gets its own stream.
    static std::uint64_t Mix(std::uint64_t a, std::uint64_t b);

private:
    std::uint64_t m_state = 0;
};

}  // namespace Oakhaven::Sfxsynth
