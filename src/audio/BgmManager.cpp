/*
 * Plays one playlist per scene on a single sound player. OnChangeScene picks the playlist and
 * starts its first entry; UpdateAudio steps the player and, once its object has gone inactive,
 * moves on to the next entry. Play either starts an entry at once or, while music is audible,
 * parks it in m_pending until the fade-out has finished. InitAudioManager has to run first,
 * because entries are found by clip name in the map it fills.
 */
#include "audio/BgmManager.h"

#include "platform/AudioClips.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Audio {

namespace {
// Speed of the fade-out that hands the player over to the next music.
constexpr float kSwitchFadeSpeed = 1.0f;
}  // namespace

void BgmManager::InitAudioManager() {
    m_audioClips.clear();
    // try_emplace keeps the first clip when two share a name.
    for (const std::shared_ptr<Platform::AudioClip>& clip : GetWorld()->Context().Clips().LoadFolder(m_path))
        if (clip) m_audioClips.try_emplace(clip->Name(), clip);
    CSound* player = m_sourceSound.Get();
    if (!player)
        Platform::Log::Error("BgmManager " + Object().Path() + ": m_sourceSound is not a sound player");
    else if (!player->m_audioSource)
        Platform::Log::Error("BgmManager " + Object().Path() + ": sound player " + player->Object().Path() +
                             " has no audio source");
}

CSound* BgmManager::Player() const {
    CSound* player = m_sourceSound.Get();
    return player && player->m_audioSource ? player : nullptr;
}

// The pointer leads into m_audioClips, so it holds only until InitAudioManager clears the map.
const std::shared_ptr<Platform::AudioClip>* BgmManager::FindClip(std::string_view name) const {
    auto it = m_audioClips.find(name);
    return it == m_audioClips.end() ? nullptr : &it->second;
}

void BgmManager::OnChangeScene(int level) {
    // Asking for the current playlist again changes nothing: the music plays on without a restart,
    // and a mute from Stop stays in force.
    if (level < 0 || level >= static_cast<int>(m_bgms.size()) || level == m_bgmIndex) return;
    m_isMute = false;
    m_bgmIndex = level;
    m_bgmCount = 0;
    const std::vector<BgmLevelData>& playlist = m_bgms[level].m_bgmLevels;
    if (!playlist.empty()) Play(playlist[0]);
}

void BgmManager::UpdateAudio(float dt) {
    if (m_bgmIndex < 0 || m_bgmIndex >= static_cast<int>(m_bgms.size())) return;
    CSound* player = Player();
    if (!player) return;
    // While muted, the player is stepped even at rest, and returning here keeps the playlist from
    // advancing.
    if (player->Object().ActiveSelf() || m_isMute) {
        player->UpdateSound(dt);
        return;
    }
    // The player came to rest: the entry ended, or it ended while handing over to the pending one.
    if (m_hasPending) {
        // m_bgmCount is not advanced, since a scene change has already set it to 0 for the pending
        // entry.
        StartPending();
        return;
    }
    const std::vector<BgmLevelData>& playlist = m_bgms[m_bgmIndex].m_bgmLevels;
    if (playlist.empty()) return;
    // With three entries the index runs 0, 1, 2 and then 0 again.
    m_bgmCount = m_bgmCount + 1 >= static_cast<int>(playlist.size()) ? 0 : m_bgmCount + 1;
    player->Object().SetActive(true);
    Play(playlist[m_bgmCount]);
}

void BgmManager::Play(const BgmLevelData& level) {
    const std::shared_ptr<Platform::AudioClip>* clip = FindClip(level.m_name);
    CSound* player = Player();
    if (!clip || !player) return;
    if (player->IsPlaying() && player->Volume() > 0.0f) {
        // A later call during the fade overwrites the pending entry, so the last request wins.
        m_pending = level;
        m_hasPending = true;
        // The callback runs later, so it holds a handle and does nothing if the manager no longer
        // resolves.
        Platform::Handle<BgmManager> self(this);
        player->StopFadeSound(kSwitchFadeSpeed, [self]() {
            if (BgmManager* manager = self.Get()) manager->StartPending();
        });
        return;
    }
    m_hasPending = false;
    StartLevel(level, *clip);
}

void BgmManager::StartLevel(const BgmLevelData& level, const std::shared_ptr<Platform::AudioClip>& clip) {
    CSound* player = Player();
    if (!player) return;
    // Also when it is at rest: an inactive player counts as finished and would skip this entry.
    player->Object().SetActive(true);
    player->PlaySound(clip, level.m_loopCount, level.m_isFadeOnStart, 0.0f, level.m_fadeSpeed);
}

void BgmManager::StartPending() {
    if (!m_hasPending) return;
    // Cleared before starting, because both the fade callback and UpdateAudio can get here; the
    // second call then returns early.
    m_hasPending = false;
    if (const std::shared_ptr<Platform::AudioClip>* clip = FindClip(m_pending.m_name)) StartLevel(m_pending, *clip);
}

void BgmManager::Fade(AudioFadeType fadeType, float fadeSpeed) {
    if (CSound* player = Player()) player->FadeSound(fadeType, fadeSpeed);
}

void BgmManager::Stop() {
    m_isMute = true;
    // Dropped before the reset, so a late fade callback finds nothing to start.
    m_hasPending = false;
    if (CSound* player = Player()) player->ResetSound();
}

float BgmManager::Volume() const {
    CSound* player = m_sourceSound.Get();
    return player ? player->Volume() : 0.0f;
}

void BgmManager::SetVolume(float volume) {
    if (CSound* player = m_sourceSound.Get()) player->SetVolume(volume);
}

}  // namespace Velmora::Audio
