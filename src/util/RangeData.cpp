/*
 * Limits an authored range once, on first use, and draws uniformly from it.
 */
#include "util/RangeData.h"

#include "platform/RandomGenerator.h"
#include "util/Approximately.h"
#include "util/MathExtensions.h"

namespace Velmora {

void RangeData::Clamp() {
    if (m_hasClamped) return;
    m_min = MathExtensions::Clamp(m_min, 0.0f, 1000.0f);
    // Uses the min just clamped, so the ends cannot stay inverted: (5, 2) becomes (5, 5), and
    // GetRand then returns 5.
    m_max = MathExtensions::Clamp(m_max, m_min, 1000.0f);
    m_hasClamped = true;
}

float RangeData::GetRand() {
    Clamp();
    if (Approximately(m_min, m_max)) return m_max;
    const float u = static_cast<float>(Platform::RandomGenerator::FromNewGuid().NextDouble());
    return m_min + u * (m_max - m_min);
}

}  // namespace Velmora
