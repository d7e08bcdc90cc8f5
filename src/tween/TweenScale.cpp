/*
 * Builds the runtime scale tween from the authored id, target object, steps and loop settings.
 */
#include "tween/TweenScale.h"

#include <memory>

namespace Velmora::Tween {

std::unique_ptr<ITween> TweenScale::MakeTween() {
    return std::make_unique<CTweenScale>(m_tweenData.m_id, m_type, TweenObject(), m_scaleData, m_loopData);
}

}  // namespace Velmora::Tween
