#pragma once
#include <vector>

#include "pretend/components/PtdTrackerBase.h"
#include "pretend/events/TrackNumberEv.h"

namespace Velmora::Pretend {

// Sends an event when a number record reaches its threshold: every time it is checked, or
// once for the lifetime of the saved data.
class PtdTrackNumber : public PtdTrackerBase {
public:
    std::vector<TrackNumberEv> m_trackEvs;

    template <class V>
    void Fields(V& v) {
        PtdTrackerBase::Fields(v);
        v("m_trackEvs", m_trackEvs);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void Track() override;

private:
    const char* TypeName() const override { return "PtdTrackNumber"; }
};

}  // namespace Velmora::Pretend
