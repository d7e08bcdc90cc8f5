/*
 * Steps a list of nodes one at a time and copies the active node's values into the target carrier.
 * The position in the list lives in the carrier as its current index, while the direction and the
 * remaining loops live here. When a node ends, Lerping calls SetDone to show its exact end, then
 * ShouldLoop picks the next node or ends the run.
 */
#include "tween/TweenLerper.h"

#include <algorithm>

namespace Velmora::Tween {

void TweenLerper::Init(ITweenTargetData& target, std::span<const TweenLerpData> nodes, const LoopData& loop) {
    // Only the address is kept, so the target must outlive its use here.
    m_target = &target;
    m_nodes.assign(nodes.begin(), nodes.end());
    m_loopData = loop;
    Replay();
}

void TweenLerper::Replay() {
    m_curLoop = m_loopData.m_loopCount;
    m_delta = 1;
    if (m_target) m_target->SetCurIdx(0);
    Reset();
}

void TweenLerper::Reset() {
    for (TweenLerpData& node : m_nodes) node.Replay();
}

void TweenLerper::Swap() {
    for (TweenLerpData& node : m_nodes) node.Swap();
}

bool TweenLerper::Lerping(float dt) {
    if (!m_target || m_nodes.empty()) return false;
    const int idx = m_target->CurIdx();
    if (idx < 0 || idx >= NodeCount()) return false;
    TweenLerpData& node = m_nodes[static_cast<std::size_t>(idx)];
    if (node.Lerping(dt)) {
        m_target->SetTargetData(node.Values());
        return true;
    }
    // Must come before ShouldLoop, which moves the current index on to another node.
    SetDone();
    return ShouldLoop();
}

void TweenLerper::SetDone() {
    if (!m_target || m_nodes.empty()) return;
    const int idx = std::clamp(m_target->CurIdx(), 0, NodeCount() - 1);
    TweenLerpData& node = m_nodes[static_cast<std::size_t>(idx)];
    node.Done();
    m_target->SetTargetData(node.Values());
}

bool TweenLerper::ShouldLoop() {
    if (!m_target || m_nodes.empty()) return false;
    int idx = m_target->CurIdx() + m_delta;
    if (idx >= 0 && idx < NodeCount()) {
        m_target->SetCurIdx(idx);
        return true;
    }
    // The count is of extra passes, not total ones. With three nodes, Yoyo and a count of 1, the
    // order is 0, 1, 2, then 2, 1, 0; index -1 then finds the count at 0, is clamped to 0 and the
    // run ends.
    if (m_curLoop == 0) {
        m_target->SetCurIdx(std::clamp(idx, 0, NodeCount() - 1));
        return false;
    }
    if (m_loopData.m_loopType == Loop::Yoyo) {
        // Back onto the node just finished, which now runs from its end to its start.
        m_delta = -m_delta;
        idx += m_delta;
        Swap();
    } else {
        idx = 0;
    }
    m_target->SetCurIdx(idx);
    if (m_curLoop > 0) --m_curLoop;  // a negative count never runs out
    Reset();
    return true;
}

void TweenLerper::FastForward() {
    if (!m_target || m_nodes.empty()) return;
    m_target->SetCurIdx(NodeCount() - 1);
    SetDone();
}

}  // namespace Velmora::Tween
