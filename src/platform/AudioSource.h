#pragma once
#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/AudioOutput.h"
#include "platform/Behaviour.h"

namespace Velmora::Platform {

class GameContext;

// One player of sound on a scene object, as engines offer it: a clip, a volume in [0, 1],
// play, stop and whether it is playing. Disabling it, deactivating its object or destroying
// it stops its voice.
class AudioSource : public Behaviour {
public:
    // Scene-file fields: "clip" (clip path, "audio/tap", loaded on Awake), "volume", "loop",
    // "playOnAwake" (plays on the first enable).
    template <class V>
    void Fields(V& v) {
        v("clip", m_clipPath);
        v("volume", m_volume);
        v("loop", m_loop);
        v("playOnAwake", m_playOnAwake);
    }

    AudioSource() = default;
    ~AudioSource() override;

    // Stops the voice of the clip held before.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // The authored "clip" path (loaded on Awake).
    const std::string& ClipPath() const { return m_clipPath; }
    // Starts the clip from its beginning (a playing voice is restarted); nothing without a
    // clip, or while the source is disabled or its object inactive.
    void Play();
    void Stop();
    bool IsPlaying() const;
    float Volume() const { return m_volume; }
    // Clamped to [0, 1]; applies to the playing voice at once.
    void SetVolume(float volume);
    bool Loop() const { return m_loop; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { m_loop = loop; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The world's services; none outside a world.
    GameContext* Context() const;

    std::string m_clipPath;
    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = false;
    bool m_playedOnAwake = false;
    // The output generation m_clip was loaded from m_clipPath under; 0 for a clip given by
    // SetClip, which is never reloaded.
    unsigned long long m_clipGeneration = 0;
    AudioOutput::VoiceId m_voice = 0;
};

}  // namespace Velmora::Platform
