#pragma once
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/events/SequentialEv.h"

namespace Velmora::Pretend {

class PtdObject;

// Shows its steps one at a time: the current step comes in with its start tween, the one
// before leaves with its done tween and is hidden once its tweens have finished. Stepping
// past the last step sends the last event and keeps the last step on screen. The step
// reached is not saved.
class PtdSequential : public PtdComponentActive, public IUpdateableComponent {
public:
    std::vector<Platform::Handle<PtdObject>> m_sequences;
    std::string m_startTweenId;
    std::string m_doneTweenId;
    std::vector<SequentialEv> m_nextEvs;
    std::vector<SequentialEv> m_prevEvs;
    bool m_hasLastEv = false;
    BaseSenderEv m_onLastEv;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_sequences", m_sequences);
        v("m_startTweenId", m_startTweenId);
        v("m_doneTweenId", m_doneTweenId);
        v("m_nextEvs", m_nextEvs);
        v("m_prevEvs", m_prevEvs);
        v("m_hasLastEv", m_hasLastEv);
        v("m_onLastEv", m_onLastEv);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void UpdateComponent(float dt) override;

    // A step is coming in while leaving: its start and done tweens both play.
    bool IsPlaying() const;
    void PlaySequence();
    void SetNextStep();
    void SetPrevStep();

    // 0 .. number of steps; the number of steps once past the last.
    int CurrentIndex() const { return m_curSeqIdx; }
    PtdObject* Current() const { return m_cur.Get(); }
    PtdObject* Previous() const { return m_prev.Get(); }

private:
    bool PlaysBoth(PtdObject* step) const;
    void PlayTween(PtdObject& step, const std::string& tweenId);

    Platform::Handle<PtdObject> m_cur;
    Platform::Handle<PtdObject> m_prev;
    int m_curSeqIdx = 0;
};

}  // namespace Velmora::Pretend
