/*
 * Builds the runtime fade from the authored id, target object, steps, loop settings and
 * flip-on-start flag.
 */
#include "tween/TweenFade.h"

#include <memory>

namespace Velmora::Tween {

std::unique_ptr<ITween> TweenFade::MakeTween() {
    return std::make_unique<CTweenFade>(m_tweenData.m_id, m_type, TweenObject(), m_fadeData, m_loopData,
                                        m_shouldFlipOnStart);
}

}  // namespace Velmora::Tween
