#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioFadeType.h"
#include "audio/BgmLevelData.h"
#include "audio/BgmLevelsData.h"
#include "audio/CSound.h"
#include "audio/IAudioManager.h"
#include "platform/AudioClip.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace Velmora::Audio {

// Per-scene music playlists on one dedicated player: a scene load selects the playlist of its
// build index, whose entries play in turn, wrapping around, until another scene selects
// another playlist or Stop mutes it.
class BgmManager : public Platform::Behaviour, public IAudioManager {
public:
    Platform::Handle<CSound> m_sourceSound;
    // Playlists by scene build index.
    std::vector<BgmLevelsData> m_bgms;
    std::string m_path;

    template <class V>
    void Fields(V& v) {
        v("m_sourceSound", m_sourceSound);
        v("m_bgms", m_bgms);
        v("m_path", m_path);
    }

    float Volume() const override;
    void SetVolume(float volume) override;
    void InitAudioManager() override;
    void OnChangeScene(int level) override;
    void UpdateAudio(float dt) override;

    // Starts an entry, after fading out (speed 1) what the player is audibly playing. The
    // entry's m_fadeSpeed is its fade-in speed, used when m_isFadeOnStart is set; entries
    // start without delay.
    void Play(const BgmLevelData& level);
    void Fade(AudioFadeType fadeType, float fadeSpeed);
    // Mutes the playlist and puts the player to rest; the next scene with another playlist
    // unmutes it.
    void Stop();

    int BgmIndex() const { return m_bgmIndex; }
    int BgmCount() const { return m_bgmCount; }
    bool IsMute() const { return m_isMute; }
    std::size_t ClipCount() const { return m_audioClips.size(); }

private:
    // The player when it can play at all.
    CSound* Player() const;
    const std::shared_ptr<Platform::AudioClip>* FindClip(std::string_view name) const;
    void StartLevel(const BgmLevelData& level, const std::shared_ptr<Platform::AudioClip>& clip);
    void StartPending();

    std::map<std::string, std::shared_ptr<Platform::AudioClip>, std::less<>> m_audioClips;
    int m_bgmIndex = -1;
    int m_bgmCount = 0;
    bool m_isMute = false;
    // The entry waiting for the fade-out of the previous music.
    BgmLevelData m_pending;
    bool m_hasPending = false;
};

}  // namespace Velmora::Audio
