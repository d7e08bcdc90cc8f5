/*
 * Turns scale steps into a chain of two-value segments. The constructors store one step or a whole
 * list; Play reads the current scale, lets each segment begin at the end of the one before and
 * hands the chain to m_tween with the loop settings.
 */
#include "tween/CTweenScale.h"

#include <utility>

namespace Velmora::Tween {

// Duration and delay are neighbouring floats, so swapped arguments still compile.
CTweenScale::CTweenScale(std::string id, Platform::SceneObject* go, Platform::Vector2 scale, float duration,
                         float delay, Easing ease, TargetType type)
    : CTweenBase(std::move(id), type, go), m_data{ScaleData(scale, duration, ease, delay)} {}

CTweenScale::CTweenScale(Platform::SceneObject* go, Platform::Vector2 scale, float duration, float delay,
                         Easing ease, TargetType type)
    : CTweenBase(NameOf(go), type, go), m_data{ScaleData(scale, duration, ease, delay)} {}

CTweenScale::CTweenScale(TargetType type, Platform::SceneObject* go, const ScaleData& data)
    : CTweenBase(NameOf(go), type, go), m_data{data} {}

CTweenScale::CTweenScale(std::string id, TargetType type, Platform::SceneObject* go,
                         std::vector<ScaleData> data)
    : CTweenBase(std::move(id), type, go), m_data(std::move(data)) {
    RefuseIfNoSteps(m_data.empty());
}

CTweenScale::CTweenScale(std::string id, TargetType type, Platform::SceneObject* go,
                         std::vector<ScaleData> data, const LoopData& loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(data)) {
    RefuseIfNoSteps(m_data.empty());
}

void CTweenScale::Play() {
    if (!CanPlay()) return;
    TweenValues s = m_tween.Values();
    // Both s[0] and s[1] are indexed below, so two values must exist whatever was read.
    s.Resize(2);
    m_nodes.resize(m_data.size());
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        const ScaleData& step = m_data[i];
        // By adds and does not multiply: from (2, 2), By (1, 1) ends at (3, 3), and a following To
        // (1, 1) runs from (3, 3) to (1, 1).
        const TweenValues e = step.m_tween.m_tweenType == TweenType::By
                                  ? TweenValues{s[0] + step.m_scale.x, s[1] + step.m_scale.y}
                                  : TweenValues{step.m_scale.x, step.m_scale.y};
        m_nodes[i].Init(s, e, step.m_tween);
        s = e;
    }
    m_tween.Play(m_nodes, m_loop);
}

}  // namespace Velmora::Tween
