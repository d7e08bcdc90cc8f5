/*
 * Runs one node through two phases, each with its own optional timer: a delay, then an eased
 * interpolation. Constructors and Init end in Replay, which arms the delay; Lerping counts it
 * down, swaps it for the interpolation timer and then writes the current values. With both timers
 * empty the node is finished.
 */
#include "tween/TweenLerpData.h"

#include <utility>

#include "tween/CEasings.h"
#include "util/MathExtensions.h"

namespace Velmora::Tween {

TweenLerpData::TweenLerpData(const TweenValues& start, const TweenValues& end, const TweenData& data)
    : m_start(start), m_end(end), m_tweenData(data) {
    Replay();
}

TweenLerpData::TweenLerpData(float start, float end, const TweenData& data)
    : m_start{start}, m_end{end}, m_tweenData(data) {
    Replay();
}

TweenLerpData::TweenLerpData(float start, float end, std::shared_ptr<TimeData> time)
    : m_start{start}, m_end{end}, m_tweenData(std::move(time)) {
    Replay();
}

TweenLerpData::TweenLerpData(const TweenValues& start, const TweenValues& end, float duration, float delay)
    : m_start(start), m_end(end), m_tweenData(std::make_shared<TimeData>(duration, delay)) {
    Replay();
}

TweenLerpData::TweenLerpData(Platform::Vector2 start, Platform::Vector2 end, float duration, float delay)
    : m_start{start.x, start.y},
      m_end{end.x, end.y},
      m_tweenData(std::make_shared<TimeData>(duration, delay)) {
    Replay();
}

TweenLerpData::TweenLerpData(float start, float end, float duration, float delay)
    : m_start{start}, m_end{end}, m_tweenData(std::make_shared<TimeData>(duration, delay)) {
    Replay();
}

void TweenLerpData::Init(const TweenValues& start, const TweenValues& end, const TweenData& data) {
    m_start = start;
    m_end = end;
    m_tweenData = data;
    Replay();
}

void TweenLerpData::Replay() {
    m_values = m_start;
    TimeData* time = m_tweenData.m_timeData.get();
    // The delay timer is armed even for a zero delay, so every run passes through the delay phase
    // before it moves.
    m_delayTimer.emplace(time ? time->m_delay.GetRand() : 0.0f);
    m_lerpTimer.reset();
}

bool TweenLerpData::Lerping(float dt) {
    if (m_delayTimer) {
        if (m_delayTimer->UpdateTimer(dt)) return true;
        // The overshoot past the delay is dropped: values start moving on the next step.
        TimeData* time = m_tweenData.m_timeData.get();
        // The duration is drawn once per run and kept in m_lerpPeriod, so the divisor stays the
        // same for every step.
        m_lerpPeriod = time ? time->m_duration.GetRand() : 0.0f;
        m_lerpTimer.emplace(m_lerpPeriod);
        m_delayTimer.reset();
        return true;
    }
    if (!m_lerpTimer) return false;
    m_lerpTimer->UpdateTimer(dt);
    // A zero-length node ends on its first interpolation step with its end values; it never
    // divides by its period.
    if (!(m_lerpPeriod > 0.0f)) {
        m_lerpTimer.reset();
        return false;
    }
    const float p = m_lerpTimer->GetCurrentTime() / m_lerpPeriod;
    // Exactly 1 still counts as running and shows the eased value; the node ends on the following
    // step. Ending leaves m_values at the last step's result, so the caller uses Done to land on
    // the end values.
    if (p > 1.0f) {
        m_lerpTimer.reset();
        return false;
    }
    Lerp(p);
    return true;
}

void TweenLerpData::Lerp(float percentage) {
    // Back and elastic curves overshoot; the clamp keeps values between start and end.
    const float eased =
        MathExtensions::Clamp(CEasings::GetEasing(percentage, m_tweenData.m_easeType), 0.0f, 1.0f);
    // Components beyond the shorter of the two lists keep their start value. For the others, start
    // 10, end 20 and eased 0.25 give 12.5.
    m_values = m_start;
    const int n = m_start.Size() < m_end.Size() ? m_start.Size() : m_end.Size();
    for (int i = 0; i < n; ++i) m_values[i] = m_start[i] + (m_end[i] - m_start[i]) * eased;
}

void TweenLerpData::Done() {
    m_lerpTimer.reset();
    m_delayTimer.reset();
    m_values = m_end;
}

void TweenLerpData::Swap() {
    // m_values is untouched, so the new start only shows after Replay.
    std::swap(m_start, m_end);
}

}  // namespace Velmora::Tween
