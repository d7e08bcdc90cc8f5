/*
 * Plays one segment between two given numbers, rebuilt from m_data on each Play.
 */
#include "tween/CTweenNumber.h"

#include <utility>

namespace Velmora::Tween {

CTweenNumber::CTweenNumber(std::string id, TargetType type, Platform::SceneObject* go, const NumberData& data)
    : CTweenBase(std::move(id), type, go), m_data(data) {}

CTweenNumber::CTweenNumber(std::string id, TargetType type, Platform::SceneObject* go, const NumberData& data,
                           const LoopData& loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(data) {}

void CTweenNumber::Play() {
    if (!CanPlay()) return;
    // The start comes from the data and not from m_tween.Values(), so each replay counts from
    // m_from again.
    m_node.Init(TweenValues{m_data.m_from}, TweenValues{m_data.m_to},
                TweenData(TweenType::To, m_data.m_easeType, m_data.m_timeData));
    m_tween.Play(m_node, m_loop);
}

}  // namespace Velmora::Tween
