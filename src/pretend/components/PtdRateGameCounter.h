#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

class IRateGame;

// Counts a good moment for the rate prompt on a matching event, and announces
// m_onExceedMaxEv once enough have been counted.
class PtdRateGameCounter : public PtdComponentActive {
public:
    std::vector<BaseReceiverEv> m_onAddCount;
    BaseSenderEv m_onExceedMaxEv;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_onAddCount", m_onAddCount);
        v("m_onExceedMaxEv", m_onExceedMaxEv);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

private:
    // A system of the engine; none when the game runs without a rate prompt (then nothing counts).
    Platform::Handle<IRateGame> m_rateGame;
};

}  // namespace Velmora::Pretend
