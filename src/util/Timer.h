#pragma once
#include "util/TimerData.h"

namespace Velmora::Chrono {

// Counts elapsed seconds against a period. Nothing stops it at expiry: further updates keep
// adding time and keep returning false, so owners replace or drop an expired timer.
class Timer {
public:
    // Whole-second periods convert implicitly, so one constructor serves int and float.
    explicit Timer(float max) : m_data(max) {}
    // The timer keeps its own copy; later changes to data are not seen.
    explicit Timer(const TimerData& data) : m_data(data) {}

    // Adds Multiplier * dT; true while the elapsed time has not gone past the period.
    bool UpdateTimer(float dT);
    void Reset() { m_data.SetCur(0.0f); }
    // Gives the timer `time` more seconds to run, never rewinding before its start.
    void AddTime(float time);
    float GetCurrentTime() const { return m_data.Cur(); }
    // Time left; negative once expired.
    float GetDeltaTime() const { return m_data.Max() - m_data.Cur(); }
    // Elapsed over period, unclamped: above 1 after expiry.
    float GetPercentage() const;

private:
    TimerData m_data;
};

}  // namespace Velmora::Chrono
