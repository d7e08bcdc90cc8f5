#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

class IRateGame;

// Asks for the rate prompt on a matching event; with m_isCheckCounter only once enough good
// moments have been counted.
class PtdShowRateGame : public PtdComponentActive {
public:
    std::vector<BaseReceiverEv> m_shouldShowRateGame;
    bool m_isCheckCounter = false;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_shouldShowRateGame", m_shouldShowRateGame);
        v("m_isCheckCounter", m_isCheckCounter);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

private:
    // A system of the engine; none when the game runs without a rate prompt (then nothing opens).
    Platform::Handle<IRateGame> m_rateGame;
};

}  // namespace Velmora::Pretend
