#pragma once
#include <string>
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/events/VisualEv.h"

namespace Velmora::Pretend {

// Plays or stops some of the owner's tweens on the first matching filter.
class PtdVisual : public PtdComponentActive {
public:
    std::vector<VisualEv> m_visualEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_visualEvs", m_visualEvs);
    }

    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // Stop entries send the done event at once, one per entry; the tweens to play start
    // together (those already playing are left alone) and send it once when they end.
    void PlayTween(const VisualEv& ev);
};

}  // namespace Velmora::Pretend
