/*
 * Turns a clip name into a sound on one of the pooled players. InitAudioManager has to run first,
 * since it fills the name index that lookups depend on and puts the players to rest. A play
 * request then finds its clip, takes an inactive player, gives it the music or effect volume and
 * hands it the clip. Nothing sounds until UpdateAudio steps that player. A player's active flag
 * marks it as taken: GetAvailableSound sets it and CSound::ResetSound clears it.
 */
#include "audio/SfxManager.h"

#include <climits>
#include <utility>

#include "platform/AudioClips.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Audio {

namespace {
// Fade speed of sound effects that fade in.
constexpr float kSfxFadeSpeed = 0.5f;
}  // namespace

void SfxManager::InitAudioManager() {
    m_audioClips.clear();
    for (const std::shared_ptr<Platform::AudioClip>& clip : GetWorld()->Context().Clips().LoadFolder(m_path))
        if (clip) m_audioClips.try_emplace(clip->Name(), clip);  // the first of a name wins
    if (m_audioClips.empty())
        Platform::Log::Warning("SfxManager " + Object().Path() + ": no clips in folder \"" + m_path + "\"");

    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        CSound* sound = m_sources[i].Get();
        if (!sound) {
            Platform::Log::Error("SfxManager " + Object().Path() + ": m_sources/" + std::to_string(i) +
                                 " is not a sound player");
            continue;
        }
        // Such a player could never be heard; the pool passes over it.
        if (!sound->m_audioSource)
            Platform::Log::Error("SfxManager " + Object().Path() + ": sound player " + sound->Object().Path() +
                                 " has no audio source");
        // An active player counts as taken, so each one must start inactive to be handed out.
        sound->Object().SetActive(false);
    }
}

void SfxManager::UpdateAudio(float dt) {
    for (const Platform::Handle<CSound>& h : m_sources)
        if (CSound* sound = h.Get()) sound->UpdateSound(dt);
}

// The pointer leads into m_audioClips and is good only until InitAudioManager clears the map.
const std::shared_ptr<Platform::AudioClip>* SfxManager::FindClip(std::string_view name) const {
    auto it = m_audioClips.find(name);
    return it == m_audioClips.end() ? nullptr : &it->second;
}

void SfxManager::PlaySound(std::string_view name, int loopCount, float delay, bool isFade,
                           std::function<void()> onStopCallback) {
    // The clip is looked up before a player is taken, so an unknown name does not leave a player
    // activated with nothing to play.
    const std::shared_ptr<Platform::AudioClip>* clip = FindClip(name);
    if (!clip) return;
    CSound* sound = GetAvailableSound();
    if (!sound) return;
    // A player keeps the last volume it was given, which may be the other kind's.
    sound->SetVolume(IsBGMName(name) ? m_BGMVolume : m_volume);
    // With isFade the player climbs to the volume just set, at 0.5 per second: about two seconds
    // from 0 to 1.
    sound->PlaySound(*clip, loopCount, isFade, delay, kSfxFadeSpeed, std::move(onStopCallback));
}

void SfxManager::PlaySound(const SfxData& sfx) {
    if (sfx.m_sfxName.empty()) return;
    if (sfx.m_shouldStop) {
        // With isFade false the sound is cut at once and the 1.0 is not used.
        StopAudioByName(sfx.m_sfxName, false, 1.0f);
        return;
    }
    if (sfx.m_shouldUnique && IsSoundPlaying(sfx.m_sfxName)) return;
    // Extra plays after the first become a number of plays.
    int plays = sfx.m_loopCount < 0 ? -1 : (sfx.m_loopCount == INT_MAX ? INT_MAX : sfx.m_loopCount + 1);
    // An m_loopCount of 0 gives 1 play, 2 gives 3, and -5 becomes -1; INT_MAX stays as it is
    // because adding one would overflow.
    PlaySound(sfx.m_sfxName, plays, sfx.m_delay, sfx.m_isFadeOnPlay, nullptr);
}

void SfxManager::PlaySound(std::span<const SfxData> sfxs) {
    // Order matters: a stop entry frees its player at once, so a later entry can take it.
    for (const SfxData& sfx : sfxs) PlaySound(sfx);
}

void SfxManager::StopAudioByName(std::string_view name, bool isFade, float delay) {
    for (const Platform::Handle<CSound>& h : m_sources) {
        CSound* sound = h.Get();
        if (!sound || sound->GetAudioName() != name) continue;
        if (isFade) {
            // Without this reset the player would stay active and keep its clip after reaching
            // silence.
            sound->StopFadeSound(delay, [sound]() { sound->ResetSound(); });
        } else {
            sound->ResetSound();
        }
    }
}

void SfxManager::StopAllAudio() {
    for (const Platform::Handle<CSound>& h : m_sources)
        if (CSound* sound = h.Get()) sound->ResetSound();
}

bool SfxManager::IsSoundPlaying(std::string_view name) const {
    for (const Platform::Handle<CSound>& h : m_sources) {
        const CSound* sound = h.Get();
        if (sound && sound->IsPlaying() && sound->GetAudioName() == name) return true;
    }
    return false;
}

CSound* SfxManager::GetAvailableSound() {
    for (const Platform::Handle<CSound>& h : m_sources) {
        CSound* sound = h.Get();
        if (!sound || !sound->m_audioSource || sound->Object().ActiveSelf()) continue;
        // Activated before it is returned, so that a second request in the same frame cannot take
        // it too.
        sound->Object().SetActive(true);
        return sound;
    }
    return nullptr;
}

void SfxManager::SetVolume(float volume) {
    // Kept as given, while the players clamp their own copy: 1.5 is stored here but plays as 1.
    m_volume = volume;
    for (const Platform::Handle<CSound>& h : m_sources)
        if (CSound* sound = h.Get(); sound && !IsBGMName(sound->GetAudioName())) sound->SetVolume(volume);
}

void SfxManager::SetBGMVolume(float volume) {
    m_BGMVolume = volume;
    for (const Platform::Handle<CSound>& h : m_sources)
        if (CSound* sound = h.Get(); sound && IsBGMName(sound->GetAudioName())) sound->SetVolume(volume);
}

void SfxManager::SetBGMName(std::string menuBGM, std::string gameBGM) {
    // Only the names change; players already sounding keep their volume until the next volume
    // call.
    m_menuBGM = std::move(menuBGM);
    m_gameBGM = std::move(gameBGM);
}

}  // namespace Velmora::Audio
