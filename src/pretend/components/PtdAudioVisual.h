#pragma once
#include <string>
#include <vector>

#include "audio/SfxManager.h"
#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/AudioVisualEv.h"

namespace Velmora::Pretend {

// Plays or stops one of the owner's tweens with sounds on the first matching filter, and
// remembers the last tween it played ("last_tween" + its id) so that a reopened scene shows
// that tween's end state.
class PtdAudioVisual : public PtdComponentActive {
public:
    std::vector<AudioVisualEv> m_audioVisualEvs;
    // Tweens of the owner played together when the scene starts.
    std::vector<std::string> m_onStartTweenIds;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_audioVisualEvs", m_audioVisualEvs);
        v("m_onStartTweenIds", m_onStartTweenIds);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    void OnLoaded() override;

    void PlayAudioVisual(const AudioVisualEv& ev);

private:
    std::string LastTweenKey() const;

    Platform::Handle<Audio::SfxManager> m_sfxManager;
};

}  // namespace Velmora::Pretend
