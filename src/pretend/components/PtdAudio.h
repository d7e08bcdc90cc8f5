/*
 * Declares a component that answers events with sounds, its filters being listed in Fields and its
 * sound manager held by a handle.
 */
#pragma once
#include <vector>

#include "audio/SfxManager.h"
#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/AudioEv.h"

namespace Velmora::Pretend {

// Plays the sounds of the first matching filter.
class PtdAudio : public PtdComponentActive {
public:
    // Order matters: an early filter hides later ones that match the same event.
    std::vector<AudioEv> m_audioEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_audioEvs", m_audioEvs);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

private:
    Platform::Handle<Audio::SfxManager> m_sfxManager;
};

}  // namespace Velmora::Pretend
