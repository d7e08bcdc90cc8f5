/*
 * Turns the engine's raw 32-bit output into bounded draws; a draw over an empty range returns min
 * and leaves the engine's state as it was.
 */
#include "platform/RandomGenerator.h"

#include "platform/Guid.h"

namespace Velmora::Platform {

RandomGenerator RandomGenerator::FromNewGuid() { return RandomGenerator(Guid::NewGuid().HashCode()); }

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both its ends, so max is lowered by one: Range(0, 6) draws 0 to 5.
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(m_engine));
}

float RandomGenerator::Range(float min, float max) {
    if (!(max > min)) return min;
    // 24 random bits give every float step in [0, 1], both ends included.
    float t = static_cast<float>(m_engine() >> 8) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

double RandomGenerator::NextDouble() { return std::generate_canonical<double, 53>(m_engine); }

}  // namespace Velmora::Platform
