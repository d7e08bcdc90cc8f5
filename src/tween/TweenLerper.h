#pragma once
#include <span>
#include <vector>

#include "tween/ITweenTargetData.h"
#include "tween/LoopData.h"
#include "tween/TweenLerpData.h"

namespace Velmora::Tween {

// Plays a list of nodes one after another into a carrier, with looping. Reusable: Init
// keeps the node storage, so replaying a tween allocates nothing once it has played.
class TweenLerper {
public:
    TweenLerper() = default;
    TweenLerper(ITweenTargetData& target, std::span<const TweenLerpData> nodes, const LoopData& loop) {
        Init(target, nodes, loop);
    }

    void Init(ITweenTargetData& target, std::span<const TweenLerpData> nodes, const LoopData& loop);
    void Replay();
    void Reset();
    void Swap();
    // One step; false once the last pass has ended.
    bool Lerping(float dt);
    // The current node shows its end values, and so does the carrier.
    void SetDone();
    bool ShouldLoop();
    void FastForward();

    const std::vector<TweenLerpData>& Nodes() const { return m_nodes; }
    const LoopData& LoopSetting() const { return m_loopData; }
    int LoopsLeft() const { return m_curLoop; }
    int Delta() const { return m_delta; }

private:
    int NodeCount() const { return static_cast<int>(m_nodes.size()); }

    ITweenTargetData* m_target = nullptr;
    std::vector<TweenLerpData> m_nodes;
    LoopData m_loopData;
    int m_curLoop = 0;
    int m_delta = 1;
};

}  // namespace Velmora::Tween
