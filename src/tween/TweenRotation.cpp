/*
 * Builds the runtime rotation tween from the authored id, target object, rotation steps and loop
 * settings.
 */
#include "tween/TweenRotation.h"

#include <memory>

namespace Velmora::Tween {

std::unique_ptr<ITween> TweenRotation::MakeTween() {
    return std::make_unique<CTweenRotation>(m_tweenData.m_id, m_type, TweenObject(), m_rotationData,
                                            m_loopData);
}

}  // namespace Velmora::Tween
