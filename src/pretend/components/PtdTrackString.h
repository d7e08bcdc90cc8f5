#pragma once
#include <vector>

#include "pretend/components/PtdTrackerBase.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/TrackerEv.h"

namespace Velmora::Pretend {

// Sends the text of each of its string records as an event id, or the entry's not-found
// event when the record is absent.
class PtdTrackString : public PtdTrackerBase {
public:
    std::vector<TrackerEv> m_trackEvs;
    std::vector<BaseReceiverEv> m_trackTriggerEv;

    template <class V>
    void Fields(V& v) {
        PtdTrackerBase::Fields(v);
        v("m_trackEvs", m_trackEvs);
        v("m_trackTriggerEv", m_trackTriggerEv);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void Track() override;

private:
    const char* TypeName() const override { return "PtdTrackString"; }

    // The found event is built here so that tracking does not allocate; a nested delivery
    // that tracks again while it is out builds its own.
    BaseSenderEv m_foundEv;
    bool m_sendingFound = false;
};

}  // namespace Velmora::Pretend
