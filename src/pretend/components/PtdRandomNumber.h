#pragma once
#include <vector>

#include "pretend/PtdComponentActive.h"
#include "pretend/events/RandomNumberEvent.h"
#include "pretend/events/RandomNumberSenderEv.h"

namespace Velmora::Pretend {

// Draws whole numbers from inclusive ranges and sends them appended to event ids, at the
// start of the game and on its filters.
class PtdRandomNumber : public PtdComponentActive {
public:
    using RandomNumberEvent = Pretend::RandomNumberEvent;
    using RandomNumberSenderEv = Pretend::RandomNumberSenderEv;

    std::vector<RandomNumberEvent> m_randomNumberEvs;
    bool m_randomOnStart = false;
    int m_minNumber = 0;
    int m_maxNumber = 0;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_randomNumberEvs", m_randomNumberEvs);
        v("m_randomOnStart", m_randomOnStart);
        v("m_minNumber", m_minNumber);
        v("m_maxNumber", m_maxNumber);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    // Uniform over [min, max], both ends possible; a reversed range is read from its
    // smaller end to its larger.
    static int GetRandom(int min, int max);
    void GenerateRandomEvent(const RandomNumberEvent& entry, int number);
};

}  // namespace Velmora::Pretend
