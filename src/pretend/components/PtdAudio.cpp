/*
 * Looks up the sound manager once at initialisation and hands it the sounds of the matching filter
 * on each event.
 */
#include "pretend/components/PtdAudio.h"

#include "pretend/components/SfxManagerLookup.h"

namespace Velmora::Pretend {

void PtdAudio::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager.Reset(FindSfxManager(sceneStarter));
}

bool PtdAudio::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const AudioEv* filter = FirstMatch(m_audioEvs, ev, scope);
    if (!filter) return false;
    if (Audio::SfxManager* sfx = m_sfxManager.Get()) sfx->PlaySound(filter->m_sfxs);
    // A match counts as handled even when there is no sound manager to play it.
    return true;
}

}  // namespace Velmora::Pretend
