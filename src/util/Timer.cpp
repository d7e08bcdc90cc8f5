#include "util/Timer.h"

#include "util/MathExtensions.h"

namespace Velmora::Chrono {

bool Timer::UpdateTimer(float dT) {
    m_data.SetCur(m_data.Cur() + m_data.Multiplier() * dT);
    return m_data.Cur() <= m_data.Max();
}

void Timer::AddTime(float time) {
    m_data.SetCur(MathExtensions::Clamp(m_data.Cur() - time, 0.0f, m_data.Max()));
}

float Timer::GetPercentage() const {
    // A zero-length period is complete at once, rather than 0 / 0.
    if (m_data.Max() == 0.0f) return 1.0f;
    return m_data.Cur() / m_data.Max();
}

}  // namespace Velmora::Chrono
