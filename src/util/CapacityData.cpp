#include "util/CapacityData.h"

#include <limits>

namespace Velmora {

bool CapacityData::Add() {
    if (m_cur == m_max) return false;
    if (m_cur == std::numeric_limits<int>::max()) return false;  // a count past Max cannot wrap around
    ++m_cur;
    return true;
}

bool CapacityData::Remove() {
    // In wider arithmetic so that a count at the lowest int cannot overflow.
    const long long next = static_cast<long long>(m_cur) - 1;
    m_cur = next < 0 ? 0 : static_cast<int>(next);
    return next >= 0;
}

}  // namespace Velmora
