/*
 * Builds the runtime colour tween from the authored id, target object, steps and loop settings.
 */
#include "tween/TweenColor.h"

#include <memory>

namespace Velmora::Tween {

std::unique_ptr<ITween> TweenColor::MakeTween() {
    return std::make_unique<CTweenColor>(m_tweenData.m_id, m_type, TweenObject(), m_colorData, m_loopData);
}

}  // namespace Velmora::Tween
