/*
 * Turns a list of colour steps into a chain of four-channel segments. Play takes the current
 * values as the first start, works out an end for each step and passes the segments to m_tween
 * with the loop settings.
 */
#include "tween/CTweenColor.h"

#include <memory>
#include <utility>

namespace Velmora::Tween {

CTweenColor::CTweenColor(Platform::SceneObject* go, Platform::Color color, float duration, float delay,
                         Easing ease, TargetType type)
    : CTweenBase(NameOf(go), type, go),
      m_data{ColorData(color, TweenData(TweenType::To, ease, std::make_shared<TimeData>(duration, delay)))} {}

CTweenColor::CTweenColor(std::string id, TargetType type, Platform::SceneObject* go,
                         std::vector<ColorData> data)
    : CTweenBase(std::move(id), type, go), m_data(std::move(data)) {
    // Tests the member because the parameter has been moved from and is empty by now.
    RefuseIfNoSteps(m_data.empty());
}

CTweenColor::CTweenColor(std::string id, TargetType type, Platform::SceneObject* go,
                         std::vector<ColorData> data, const LoopData& loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(data)) {
    RefuseIfNoSteps(m_data.empty());
}

void CTweenColor::Play() {
    if (!CanPlay()) return;
    TweenValues s = m_tween.Values();
    // Makes s[0] to s[3] valid to index, however many values were read.
    s.Resize(4);
    m_nodes.resize(m_data.size());
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        const ColorData& step = m_data[i];
        const Platform::Color& c = step.m_color;
        // By is relative to the running start: red at 0.2 with By 0.3, then To 0.9, gives 0.2 to
        // 0.5, then 0.5 to 0.9.
        const TweenValues e = step.m_tween.m_tweenType == TweenType::By
                                  ? TweenValues{s[0] + c.r, s[1] + c.g, s[2] + c.b, s[3] + c.a}
                                  : TweenValues{c.r, c.g, c.b, c.a};
        m_nodes[i].Init(s, e, step.m_tween);
        s = e;
    }
    m_tween.Play(m_nodes, m_loop);
}

}  // namespace Velmora::Tween
