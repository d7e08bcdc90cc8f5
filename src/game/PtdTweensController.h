#pragma once
#include <optional>
#include <string>
#include <vector>

#include "audio/SfxManager.h"
#include "platform/Handle.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/OnStoppedSenderEv.h"
#include "pretend/events/TweensStopEvent.h"
#include "tween/CTweenChainer.h"

namespace Oakhaven::Nurseryplay {

// Interrupts whatever its object is animating and plays the object's reset tween, then says
// so; while one of the priority tweens plays, requests are neither handled nor kept.
class PtdTweensController : public Velmora::Pretend::PtdComponentActive,
                            public Velmora::Pretend::IUpdateableComponent {
public:
    using TweensStopEvent = Velmora::Pretend::TweensStopEvent;
    using OnStoppedSenderEv = Velmora::Pretend::OnStoppedSenderEv;

    std::vector<TweensStopEvent> m_tweensStopEvs;
    std::string m_tweenReset;
    bool m_StopSounds = false;
    std::vector<std::string> m_soundsToStop;
    std::vector<std::string> m_tweensPriority;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_tweensStopEvs", m_tweensStopEvs);
        v("m_tweenReset", m_tweenReset);
        v("m_StopSounds", m_StopSounds);
        v("m_soundsToStop", m_soundsToStop);
        v("m_tweensPriority", m_tweensPriority);
    }

    void InitComponent(Velmora::Core::ISceneStarter& sceneStarter,
                       Velmora::Pretend::IGameController& gameController) override;
    void UpdateComponent(float dt) override;
    bool OnReceiveEvent(const Velmora::Pretend::BaseSenderEv& ev,
                        Velmora::Pretend::EventScope scope) override;

    // Each of m_soundsToStop, at once and without fading.
    void StopSounds();

    bool IsReseting() const { return m_isReseting; }
    const std::optional<OnStoppedSenderEv>& AfterResetEv() const { return m_afterResetEv; }
    Velmora::Tween::CTweenChainer& OwnTweener() { return m_tweener; }

private:
    // The reset tween is over (or there was none to play): announce the pending request.
    void EndReset();

    Velmora::Tween::CTweenChainer m_tweener;
    std::optional<OnStoppedSenderEv> m_afterResetEv;
    Velmora::Platform::Handle<Velmora::Audio::SfxManager> m_sfxManager;
    bool m_isReseting = false;
};

}  // namespace Oakhaven::Nurseryplay
