/*
 * On a matching event while active, walks the sound manager's sources and stops each player that
 * is neither idle nor spared. The manager and the music system are looked up once, in
 * InitComponent, and held as handles that are tested at each use. Without a manager the stop does
 * nothing.
 */
#include "pretend/components/PtdStopAllSfx.h"

#include <algorithm>

#include "audio/CSound.h"
#include "pretend/ICurrentMusic.h"
#include "pretend/components/SfxManagerLookup.h"

namespace Velmora::Pretend {

void PtdStopAllSfx::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    m_sfxManager.Reset(FindSfxManager(sceneStarter));
    Core::VelEngine* engine = sceneStarter.Engine();
    m_currentMusic.Reset(engine ? engine->GetSystem<ICurrentMusic>() : nullptr);
}

bool PtdStopAllSfx::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    if (!m_onStopAllSfx.Matches(ev, scope, false)) return false;
    StopAllSound();
    // The event counts as handled even if no player had to be stopped.
    return true;
}

void PtdStopAllSfx::StopAllSound() {
    Audio::SfxManager* sfx = m_sfxManager.Get();
    if (!sfx) return;
    for (const Platform::Handle<Audio::CSound>& handle : sfx->m_sources) {
        Audio::CSound* player = handle.Get();
        // A player at rest holds nothing to stop.
        if (!player || player->IsIdle()) continue;
        if (IsSpared(player->GetAudioName())) continue;
        player->StopSoundImmediate();
    }
}

bool PtdStopAllSfx::IsSpared(const std::string& clip) const {
    // Tested before m_isFiltered, so the current music is spared with the filter off, whereas a
    // listed clip is then stopped.
    if (const ICurrentMusic* music = m_currentMusic.Get(); music && clip == music->GetCurrentBGM())
        return true;
    return m_isFiltered && std::find(m_filteredSounds.begin(), m_filteredSounds.end(), clip) != m_filteredSounds.end();
}

}  // namespace Velmora::Pretend
