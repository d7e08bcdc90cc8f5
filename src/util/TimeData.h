#pragma once
#include "util/RangeData.h"

namespace Velmora {

// A tween step's duration and delay, each drawn from its range whenever the step starts.
// Tween data holds it by shared reference, so the one-time clamp of a range is seen by
// every holder.
class TimeData {
public:
    TimeData() = default;
    explicit TimeData(float duration) : m_duration(duration), m_delay(0.0f) {}
    TimeData(float duration, float delay) : m_duration(duration), m_delay(delay) {}
    explicit TimeData(const RangeData& duration) : m_duration(duration), m_delay(0.0f) {}
    TimeData(const RangeData& duration, const RangeData& delay) : m_duration(duration), m_delay(delay) {}

    template <class V>
    void Fields(V& v) {
        v("m_duration", m_duration);
        v("m_delay", m_delay);
    }

    RangeData m_duration;
    RangeData m_delay;
};

}  // namespace Velmora
