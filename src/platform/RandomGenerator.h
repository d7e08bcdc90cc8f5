#pragma once
#include <cstdint>
#include <random>

namespace Velmora::Platform {

// A pseudo-random generator. The framework makes a new one per draw, seeded from
// the hash of a new GUID, so --seed (through Guid::SeedAll) makes whole runs reproducible.
class RandomGenerator {
public:
    explicit RandomGenerator(std::int32_t seed) : m_engine(static_cast<std::uint32_t>(seed)) {}
    static RandomGenerator FromNewGuid();

    // Uniform over [min, max); min when the range is empty.
    int Range(int min, int max);
    // Uniform over [min, max] (both ends possible), as the engine's float range does.
    float Range(float min, float max);
    // Uniform over [0, 1).
    double NextDouble();
    std::uint32_t NextUInt() { return m_engine(); }

private:
    std::mt19937 m_engine;
};

}  // namespace Velmora::Platform
