/*
 * Builds the runtime count from the authored id, target object, number range and loop settings.
 */
#include "tween/TweenNumber.h"

#include <memory>

namespace Velmora::Tween {

std::unique_ptr<ITween> TweenNumber::MakeTween() {
    return std::make_unique<CTweenNumber>(m_tweenData.m_id, m_type, TweenObject(), m_numData, m_loopData);
}

}  // namespace Velmora::Tween
