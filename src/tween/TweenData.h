#pragma once
#include <memory>

#include "platform/SharedFieldCodec.h"
#include "tween/Easing.h"
#include "tween/TweenType.h"
#include "util/TimeData.h"

namespace Velmora::Tween {

// A step's kind, curve and timing. The timing is shared: copies of the step data (and the
// nodes built from them) draw from the same ranges, so a range is clamped once for all.
class TweenData {
public:
    TweenData() : m_timeData(std::make_shared<TimeData>()) {}
    TweenData(TweenType type, Easing ease, std::shared_ptr<TimeData> time)
        : m_tweenType(type), m_easeType(ease), m_timeData(std::move(time)) {}
    TweenData(Easing ease, std::shared_ptr<TimeData> time) : m_easeType(ease), m_timeData(std::move(time)) {}
    explicit TweenData(std::shared_ptr<TimeData> time) : m_timeData(std::move(time)) {}

    template <class V>
    void Fields(V& v) {
        v("m_tweenType", m_tweenType);
        v("m_easeType", m_easeType);
        v("m_timeData", m_timeData);
    }

    TweenType m_tweenType = TweenType::To;
    Easing m_easeType = Easing::Linear;
    std::shared_ptr<TimeData> m_timeData;
};

}  // namespace Velmora::Tween
