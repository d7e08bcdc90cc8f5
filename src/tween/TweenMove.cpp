#include "tween/TweenMove.h"

#include <memory>

namespace Velmora::Tween {

void TweenMove::Setup() {
    m_tween = std::make_unique<CTweenMove>(m_tweenData.m_id, m_type, TweenObject(), m_moveData, m_loopData);
}

}  // namespace Velmora::Tween
