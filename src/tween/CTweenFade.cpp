/*
 * Turns alpha steps into a chain of single-value segments. The constructors and Init only store
 * the steps and settings; Play does the work, optionally jumping the alpha first, then reading the
 * start, chaining the segments and giving them to m_tween.
 */
#include "tween/CTweenFade.h"

#include <utility>

namespace Velmora::Tween {

// The single step is linear and has no delay; the next constructor takes both but leaves the flip
// off.
CTweenFade::CTweenFade(Platform::SceneObject* go, float alpha, float duration, TargetType type,
                       bool shouldFlipOnStart)
    : CTweenBase(NameOf(go), type, go),
      m_data{FadeData(alpha, duration, Easing::Linear, 0.0f)},
      m_shouldFlipOnStart(shouldFlipOnStart) {}

CTweenFade::CTweenFade(Platform::SceneObject* go, float alpha, float duration, float delay, Easing ease,
                       TargetType type)
    : CTweenBase(NameOf(go), type, go), m_data{FadeData(alpha, duration, ease, delay)} {}

CTweenFade::CTweenFade(TargetType type, Platform::SceneObject* go, const FadeData& data)
    : CTweenBase(NameOf(go), type, go), m_data{data} {}

CTweenFade::CTweenFade(std::string id, TargetType type, Platform::SceneObject* go, std::vector<FadeData> data,
                       bool shouldFlipOnStart)
    : CTweenBase(std::move(id), type, go), m_data(std::move(data)), m_shouldFlipOnStart(shouldFlipOnStart) {
    RefuseIfNoSteps(m_data.empty());
}

CTweenFade::CTweenFade(TargetType type, Platform::SceneObject* go, std::vector<FadeData> data,
                       bool shouldFlipOnStart)
    : CTweenBase(NameOf(go), type, go), m_data(std::move(data)), m_shouldFlipOnStart(shouldFlipOnStart) {
    RefuseIfNoSteps(m_data.empty());
}

CTweenFade::CTweenFade(std::string id, TargetType type, Platform::SceneObject* go, std::vector<FadeData> data,
                       const LoopData& loop, bool shouldFlipOnStart)
    : CTweenBase(std::move(id), type, go, loop),
      m_data(std::move(data)),
      m_shouldFlipOnStart(shouldFlipOnStart) {
    RefuseIfNoSteps(m_data.empty());
}

// Replaces the steps, loop and flip flag but keeps the id, type and object. It starts nothing:
// m_nodes is rebuilt only in Play, so new steps count from the next play.
void CTweenFade::Init(std::vector<FadeData> data, const LoopData& loop, bool flipOnStart) {
    m_data = std::move(data);
    m_loop = loop;
    m_shouldFlipOnStart = flipOnStart;
    RefuseIfNoSteps(m_data.empty());
}

void CTweenFade::Play() {
    if (!CanPlay()) return;
    // Must come before Values() so the first segment can start from the jumped alpha. The last
    // step decides: 1 jumps to 0, while 0.5 jumps to 1. back() needs at least one step.
    if (m_shouldFlipOnStart) m_tween.SetValues(TweenValues{m_data.back().m_alpha >= 1.0f ? 0.0f : 1.0f});
    TweenValues read = m_tween.Values();
    // With no value to read, the fade starts from 0.
    float s = read.Empty() ? 0.0f : read[0];
    m_nodes.resize(m_data.size());
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        const FadeData& step = m_data[i];
        // From 0.2, By 0.3 and then To 1 give 0.2 to 0.5, then 0.5 to 1.
        const float e = step.m_tween.m_tweenType == TweenType::By ? s + step.m_alpha : step.m_alpha;
        m_nodes[i].Init(TweenValues{s}, TweenValues{e}, step.m_tween);
        s = e;
    }
    m_tween.Play(m_nodes, m_loop);
}

}  // namespace Velmora::Tween
