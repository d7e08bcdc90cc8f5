/*
 * Builds the runtime move from the authored id, target object, steps and loop settings.
 */
#include "tween/TweenMove.h"

#include <memory>

namespace Velmora::Tween {

std::unique_ptr<ITween> TweenMove::MakeTween() {
    return std::make_unique<CTweenMove>(m_tweenData.m_id, m_type, TweenObject(), m_moveData, m_loopData);
}

}  // namespace Velmora::Tween
