#pragma once
#include <memory>

#include "platform/SharedFieldCodec.h"
#include "tween/Easing.h"
#include "util/TimeData.h"

namespace Velmora::Tween {

// A counted number: always from m_from to m_to, whatever the label shows before.
class NumberData {
public:
    NumberData() : m_timeData(std::make_shared<TimeData>()) {}
    NumberData(float from, float to, Easing ease, std::shared_ptr<TimeData> time)
        : m_from(from), m_to(to), m_easeType(ease), m_timeData(std::move(time)) {}

    template <class V>
    void Fields(V& v) {
        v("m_from", m_from);
        v("m_to", m_to);
        v("m_easeType", m_easeType);
        v("m_timeData", m_timeData);
    }

    float m_from = 0.0f;
    float m_to = 0.0f;
    Easing m_easeType = Easing::Linear;
    std::shared_ptr<TimeData> m_timeData;
};

}  // namespace Velmora::Tween
