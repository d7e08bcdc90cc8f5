#pragma once
#include <string>
#include <vector>

#include "audio/SfxData.h"
#include "platform/Handle.h"
#include "pretend/components/PtdDragSnapBack.h"
#include "pretend/events/BaseSenderEv.h"

namespace Velmora::Pretend {

class PtdDragCounterReceiver;

// A snap-back draggable that fills its receivers as it is rubbed over them; when all are
// full it is done (and stops moving) until a receiver is reset.
class PtdDragCounter : public PtdDragSnapBack {
public:
    BaseSenderEv m_onAllCounterDoneEv;
    std::vector<Platform::Handle<PtdDragCounterReceiver>> m_targets;
    // Tween each receiver plays on its own object per count.
    std::string m_tweenCount;
    std::vector<Audio::SfxData> m_sfxs;

    template <class V>
    void Fields(V& v) {
        PtdDragSnapBack::Fields(v);
        v("m_onAllCounterDoneEv", m_onAllCounterDoneEv);
        v("m_targets", m_targets);
        v("m_tweenCount", m_tweenCount);
        v("m_sfxs", m_sfxs);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnSwiping(const UI::SwipeEventData& ev) override;
    void OnEndSwipe(const UI::SwipeEventData& ev) override;

    // Asked by a receiver that has just become full.
    void OnCounterDone();
    void OnCounterReset() { m_done = false; }
    bool IsDone() const { return m_done; }

private:
    bool m_done = false;
};

}  // namespace Velmora::Pretend
