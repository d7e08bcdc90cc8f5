#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/CounterDeltaEv.h"
#include "pretend/events/CounterMaxEv.h"

namespace Velmora::Pretend {

// Counts up and down on its delta filters and announces the count, an exceeded maximum and
// a return to zero. The count starts at zero with every scene and is not saved.
class PtdCounter : public PtdComponentActive {
public:
    std::vector<CounterDeltaEv> m_deltaEvs;
    bool m_hasCountEv = false;
    BaseSenderEv m_onCountedEv;
    std::vector<CounterMaxEv> m_maxEvs;
    bool m_hasMaxEv = false;
    int m_maxCounter = 0;
    BaseSenderEv m_onExceedMaxEv;
    bool m_hasReachZeroEv = false;
    BaseSenderEv m_onReachZeroEv;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_deltaEvs", m_deltaEvs);
        v("m_hasCountEv", m_hasCountEv);
        v("m_onCountedEv", m_onCountedEv);
        v("m_maxEvs", m_maxEvs);
        v("m_hasMaxEv", m_hasMaxEv);
        v("m_maxCounter", m_maxCounter);
        v("m_onExceedMaxEv", m_onExceedMaxEv);
        v("m_hasReachZeroEv", m_hasReachZeroEv);
        v("m_onReachZeroEv", m_onReachZeroEv);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    int Current() const { return m_cur; }

private:
    void SendCounted();

    int m_cur = 0;
    // False while the maximum in force is below zero: such a maximum is refused and nothing
    // is reported as exceeded until a valid one arrives.
    bool m_maxValid = true;
    // The counted event is built here so that counting does not allocate; a nested delivery
    // that counts again while it is out builds its own.
    BaseSenderEv m_countedEv;
    bool m_sendingCounted = false;
};

}  // namespace Velmora::Pretend
