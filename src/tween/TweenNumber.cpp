#include "tween/TweenNumber.h"

#include <memory>

namespace Velmora::Tween {

void TweenNumber::Setup() {
    m_tween = std::make_unique<CTweenNumber>(m_tweenData.m_id, m_type, TweenObject(), m_numData, m_loopData);
}

}  // namespace Velmora::Tween
