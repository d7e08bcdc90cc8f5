/*
 * Turns rotation steps into a chain of single-angle segments in degrees. Play reads the current
 * angle, brings each start down to 180 or below, works out the end and passes the chain to
 * m_tween.
 */
#include "tween/CTweenRotation.h"

#include <utility>

namespace Velmora::Tween {

CTweenRotation::CTweenRotation(TargetType type, Platform::SceneObject* go, const RotationData& data)
    : CTweenBase(NameOf(go), type, go), m_data{data} {}

CTweenRotation::CTweenRotation(Platform::SceneObject* go, float rotation, float duration, Easing ease,
                               TargetType type)
    : CTweenBase(NameOf(go), type, go), m_data{RotationData(rotation, duration, ease, 0.0f)} {}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go,
                               const RotationData& data)
    : CTweenBase(std::move(id), type, go), m_data{data} {}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go,
                               std::vector<RotationData> data)
    : CTweenBase(std::move(id), type, go), m_data(std::move(data)) {
    RefuseIfNoSteps(m_data.empty());
}

CTweenRotation::CTweenRotation(std::string id, TargetType type, Platform::SceneObject* go,
                               std::vector<RotationData> data, const LoopData& loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(data)) {
    RefuseIfNoSteps(m_data.empty());
}

void CTweenRotation::Play() {
    if (!CanPlay()) return;
    TweenValues read = m_tween.Values();
    float s = read.Empty() ? 0.0f : read[0];
    m_nodes.resize(m_data.size());
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        const RotationData& step = m_data[i];
        // Done for every step and before the end is computed, so a By amount keeps its size and
        // direction. From 0, By 200 and then By 20 give 0 to 200, then -160 to -140. Exactly 180
        // stays as it is, and ends are not wrapped.
        if (s > 180.0f) s -= 360.0f;
        const float e = step.m_tween.m_tweenType == TweenType::By ? s + step.m_rotation : step.m_rotation;
        m_nodes[i].Init(TweenValues{s}, TweenValues{e}, step.m_tween);
        s = e;
    }
    m_tween.Play(m_nodes, m_loop);
}

}  // namespace Velmora::Tween
