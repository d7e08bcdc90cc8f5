#pragma once
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/CSound.h"
#include "audio/IAudioManager.h"
#include "audio/SfxData.h"
#include "platform/AudioClip.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace Velmora::Audio {

// Plays clips by name on a fixed pool of sound players: sound effects and, under the two
// music names, background music. A request that finds no clip or no free player is dropped
// silently.
class SfxManager : public Platform::Behaviour, public IAudioManager {
public:
    // The pool; its size is the most sounds that can play at once.
    std::vector<Platform::Handle<CSound>> m_sources;
    // Resources folder of the clips ("audio").
    std::string m_path;

    template <class V>
    void Fields(V& v) {
        v("m_sources", m_sources);
        v("m_path", m_path);
    }

    // Sound-effect volume.
    float Volume() const override { return m_volume; }
    void SetVolume(float volume) override;
    float BGMVolume() const { return m_BGMVolume; }
    void SetBGMVolume(float volume);
    void SetBGMName(std::string menuBGM, std::string gameBGM);
    const std::string& MenuBGM() const { return m_menuBGM; }
    const std::string& GameBGM() const { return m_gameBGM; }

    void InitAudioManager() override;
    void OnChangeScene(int) override {}
    void UpdateAudio(float dt) override;

    // loopCount is the number of plays (negative: until stopped).
    void PlaySound(std::string_view name, int loopCount = 1, float delay = 0.0f, bool isFade = false,
                   std::function<void()> onStopCallback = nullptr);
    void PlaySound(const SfxData& sfx);
    void PlaySound(std::span<const SfxData> sfxs);
    // Every player holding that clip (exact name). With isFade it fades out at `delay` volume
    // per second and rests when silent. Stop callbacks do not run.
    void StopAudioByName(std::string_view name, bool isFade, float delay);
    void StopAllAudio();
    // Audibly playing: a sound still waiting out its delay does not count.
    bool IsSoundPlaying(std::string_view name) const;
    // The first player at rest, activated; none when every player is in use.
    CSound* GetAvailableSound();

    const std::shared_ptr<Platform::AudioClip>* FindClip(std::string_view name) const;
    std::size_t ClipCount() const { return m_audioClips.size(); }

private:
    bool IsBGMName(std::string_view name) const { return name == m_gameBGM || name == m_menuBGM; }

    std::map<std::string, std::shared_ptr<Platform::AudioClip>, std::less<>> m_audioClips;
    float m_volume = 1.0f;
    float m_BGMVolume = 1.0f;
    std::string m_menuBGM;
    std::string m_gameBGM;
};

}  // namespace Velmora::Audio
