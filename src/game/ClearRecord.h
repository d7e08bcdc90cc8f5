#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {
class PtdPersister;
}

namespace Oakhaven::Coralbake {

// Empties the scene-state store's temporary record when one of its events arrives; the stored
// records are left alone.
class ClearRecord : public Velmora::Pretend::PtdComponentActive {
public:
    std::vector<Velmora::Pretend::BaseReceiverEv> m_cleanTempRecordEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_cleanTempRecordEvs", m_cleanTempRecordEvs);
    }

    void InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                       Velmora::Pretend::IGameController& gameController) override;
    bool OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev, Velmora::Pretend::EventScope scope) override;

private:
    // The persisters system's store: none once it is gone, and the events then clear nothing.
    Velmora::Platform::Handle<Velmora::Pretend::PtdPersister> m_persister;
};

}  // namespace Oakhaven::Coralbake
