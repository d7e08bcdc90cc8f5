#pragma once
#include <memory>
#include <optional>

#include "platform/Vector2.h"
#include "tween/TweenData.h"
#include "tween/TweenValues.h"
#include "util/TimeData.h"
#include "util/Timer.h"

namespace Velmora::Tween {

// One node of a tween: start and end values, a delay, then an eased interpolation over a
// duration. Delay and duration are drawn from the node's TimeData each time it (re)starts.
class TweenLerpData {
public:
    // An empty node without timing (no delay, no duration); allocates nothing.
    TweenLerpData() : m_tweenData(std::shared_ptr<TimeData>()) { Replay(); }
    TweenLerpData(const TweenValues& start, const TweenValues& end, const TweenData& data);
    TweenLerpData(float start, float end, const TweenData& data);
    TweenLerpData(float start, float end, std::shared_ptr<TimeData> time);
    TweenLerpData(const TweenValues& start, const TweenValues& end, float duration, float delay);
    TweenLerpData(Platform::Vector2 start, Platform::Vector2 end, float duration, float delay);
    TweenLerpData(float start, float end, float duration, float delay);

    void Init(const TweenValues& start, const TweenValues& end, const TweenData& data);
    // Back to the start values, with a new delay and no interpolation running.
    void Replay();
    // One step of dt seconds; false once the node has finished.
    bool Lerping(float dt);
    void Lerp(float percentage);
    // Timers cleared, values at the end.
    void Done();
    void Swap();
    void SetValues(const TweenValues& values) { m_values = values; }
    const TweenValues& Values() const { return m_values; }

    TweenValues m_start;
    TweenValues m_end;
    TweenData m_tweenData;
    std::optional<Chrono::Timer> m_lerpTimer;
    std::optional<Chrono::Timer> m_delayTimer;

private:
    TweenValues m_values;
    float m_lerpPeriod = 0.0f;
};

}  // namespace Velmora::Tween
