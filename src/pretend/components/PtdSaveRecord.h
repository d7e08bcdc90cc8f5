#pragma once
#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Serialization {
class GamePersisters;
}

namespace Velmora::Pretend {

// Writes every persister's file when its event arrives, so that records are kept even if
// the app is closed before the scene is left.
class PtdSaveRecord : public PtdComponentActive {
public:
    // Unset while it names no event and no sender.
    BaseReceiverEv m_shouldSaveEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_shouldSaveEvs", m_shouldSaveEvs);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

private:
    Platform::Handle<Serialization::GamePersisters> m_persister;
};

}  // namespace Velmora::Pretend
