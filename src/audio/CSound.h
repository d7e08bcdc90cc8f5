#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/AudioFadeType.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "util/Timer.h"

namespace Velmora::Audio {

// One sound player: a request (clip, number of plays, delay, fades) on one engine audio
// source, stepped by its manager every frame. Its scene object is active while the player is
// in use and goes inactive when it returns to rest (its pool takes it back).
class CSound : public Platform::Behaviour {
public:
    Platform::Handle<Platform::AudioSource> m_audioSource;

    template <class V>
    void Fields(V& v) {
        v("m_audioSource", m_audioSource);
    }

    // Takes the request; the source starts on the first UpdateSound after the delay.
    // loopCount is the number of plays (negative: until stopped, 0: none). A callback given
    // here runs once when the sound ends by itself; none keeps the one already held.
    void PlaySound(const std::shared_ptr<Platform::AudioClip>& clip, int loopCount, bool isFadeInOnPlay, float delay,
                   float fadeSpeed, std::function<void()> onStopCallback = nullptr);
    void UpdateSound(float dt);

    float Volume() const;
    // The player's own volume: fades rise to it and a reset returns to it. Kept within [0, 1].
    void SetVolume(float volume);
    bool IsPlaying() const;
    void FadeSound(AudioFadeType fadeType, float fadeSpeed);
    // Fades out; the callback runs once when silence is reached.
    void StopFadeSound(float fadeSpeed, std::function<void()> onFadeOutCallback);
    void ReplaySound();
    // Back to rest at once: no clip, no callbacks (they do not run), scene object inactive.
    void ResetSound();
    void StopSoundImmediate() { ResetSound(); }
    // The clip held, or "".
    const std::string& GetAudioName() const;

    // At rest: inactive, holding nothing and waiting for nothing; updates do nothing then.
    bool IsIdle() const;
    bool IsDelaying() const { return m_delayTimer.has_value(); }
    int LoopCount() const { return m_loopCount; }
    AudioFadeType FadeState() const { return m_fadeState; }
    float MaxVolume() const { return m_maxVolume; }

private:
    void SetSourceVolume(float volume);
    // The sound has ended by itself: stop callback, then rest.
    void EndRequest();

    std::optional<Chrono::Timer> m_delayTimer;
    int m_loopCount = 0;
    float m_fadeSpeed = 0.0f;
    AudioFadeType m_fadeState = AudioFadeType::NONE;
    float m_maxVolume = 1.0f;
    bool m_isFadeInOnPlay = false;
    std::function<void()> m_onDoneFadeOutCallback;
    std::function<void()> m_onStopCallback;
    // Counts requests, so that a stop callback which hands this player a new sound keeps it.
    unsigned m_request = 0;
};

}  // namespace Velmora::Audio
