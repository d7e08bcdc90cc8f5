#pragma once
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/LayoutRect.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

class PtdDragCounter;

// A target that a PtdDragCounter fills by rubbing: one count per run of the count tween on
// its own object, up to m_maxCounter.
class PtdDragCounterReceiver : public PtdComponentActive {
public:
    // Sent when the receiver becomes full.
    BaseSenderEv m_evExceedCounter;
    std::vector<BaseReceiverEv> m_evResetCount;
    int m_maxCounter = 0;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_evExceedCounter", m_evExceedCounter);
        v("m_evResetCount", m_evResetCount);
        v("m_maxCounter", m_maxCounter);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    Platform::LayoutRect* GetLayoutRect() const { return m_rect; }
    void SetDragCounter(PtdDragCounter* dragCounter);
    // Counts once unless inactive, full or still playing the previous count's tween;
    // isPlayCountSfx tells whether it counted.
    void IncCounter(const std::string& tweenName, bool& isPlayCountSfx);
    bool IsDone() const { return m_counter == m_maxCounter; }
    int Counter() const { return m_counter; }
    bool IsPlaying() const { return m_isPlaying; }

private:
    void OnCountTweenDone();

    Platform::Handle<PtdDragCounter> m_dragCounter;
    Platform::LayoutRect* m_rect = nullptr;  // our own object's
    int m_counter = 0;
    bool m_isPlaying = false;
    bool m_reportedNoTween = false;
};

}  // namespace Velmora::Pretend
