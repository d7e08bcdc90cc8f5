/*
 * Turns position steps into a chain of two-value segments. The constructors differ in where the id
 * comes from and in how the steps are given, and all of them end up with a list in m_data. Play
 * reads the current position, resolves each step against the end of the one before and starts the
 * chain through m_tween.
 */
#include "tween/CTweenMove.h"

#include <memory>
#include <utility>

namespace Velmora::Tween {

CTweenMove::CTweenMove(std::string id, Platform::SceneObject* go, Platform::Vector2 pos, float duration,
                       Easing ease, TargetType type)
    : CTweenBase(std::move(id), type, go), m_data{MoveData(pos, duration, TweenType::To, ease, 0.0f)} {}

// The duration is given as a RangeData, and no separate delay is passed, where the float versions
// pass 0.
CTweenMove::CTweenMove(Platform::SceneObject* go, Platform::Vector2 pos, const RangeData& duration,
                       Easing ease, TargetType type)
    : CTweenBase(NameOf(go), type, go), m_data{MoveData(pos, duration, TweenType::To, ease)} {}

CTweenMove::CTweenMove(Platform::SceneObject* go, Platform::Vector2 pos, float duration, Easing ease,
                       TargetType type)
    : CTweenBase(NameOf(go), type, go), m_data{MoveData(pos, duration, TweenType::To, ease, 0.0f)} {}

CTweenMove::CTweenMove(Platform::SceneObject* go, std::vector<MoveData> moves, TargetType type)
    : CTweenBase(NameOf(go), type, go), m_data(std::move(moves)) {
    RefuseIfNoSteps(m_data.empty());
}

CTweenMove::CTweenMove(TargetType type, Platform::SceneObject* go, const MoveData& move)
    : CTweenBase(NameOf(go), type, go), m_data{move} {}

CTweenMove::CTweenMove(std::string id, TargetType type, Platform::SceneObject* go,
                       std::vector<MoveData> moves)
    : CTweenBase(std::move(id), type, go), m_data(std::move(moves)) {
    RefuseIfNoSteps(m_data.empty());
}

CTweenMove::CTweenMove(std::string id, TargetType type, Platform::SceneObject* go,
                       std::vector<MoveData> moves, const LoopData& loop)
    : CTweenBase(std::move(id), type, go, loop), m_data(std::move(moves)) {
    RefuseIfNoSteps(m_data.empty());
}

void CTweenMove::Play() {
    if (!CanPlay()) return;
    // Read anew on each Play, so a By step is added to the position found then and not to that of
    // an earlier play.
    TweenValues s = m_tween.Values();
    s.Resize(2);
    m_nodes.resize(m_data.size());
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        const MoveData& step = m_data[i];
        // From (10, 20), By (5, 0) and then To (0, 0) give (10, 20) to (15, 20), then (15, 20) to
        // (0, 0).
        const TweenValues e = step.m_tween.m_tweenType == TweenType::By
                                  ? TweenValues{s[0] + step.m_pos.x, s[1] + step.m_pos.y}
                                  : TweenValues{step.m_pos.x, step.m_pos.y};
        m_nodes[i].Init(s, e, step.m_tween);
        s = e;
    }
    m_tween.Play(m_nodes, m_loop);
}

}  // namespace Velmora::Tween
