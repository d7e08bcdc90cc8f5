#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

class ICrossPromoPopUp;

// Opens the cross-promotion pop-up at once, in any scene, on a matching event.
class PtdShowCrossPromoPopUp : public PtdComponentActive {
public:
    std::vector<BaseReceiverEv> m_shouldShowPopUp;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_shouldShowPopUp", m_shouldShowPopUp);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

private:
    // A system of the engine; none when the run has no cross promotion (then nothing opens).
    Platform::Handle<ICrossPromoPopUp> m_crossPromoManager;
};

}  // namespace Velmora::Pretend
