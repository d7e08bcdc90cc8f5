#include "platform/AudioSource.h"

#include "platform/AudioClips.h"
#include "platform/GameContext.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace {
float UnitVolume(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN is silence
}  // namespace

// A world torn down as a whole runs no hooks; its voices must not outlive it.
AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    m_clip = std::move(clip);
    m_clipGeneration = 0;
}

GameContext* AudioSource::Context() const {
    World* world = GetWorld();
    return world ? &world->Context() : nullptr;
}

void AudioSource::Play() {
    GameContext* context = Context();
    if (!context) return;
    // A clip from the scene file was decoded by the output of its day; a sound card installed
    // since then needs it decoded again.
    if (m_clipGeneration != 0 && m_clipGeneration != context->Audio().Generation()) {
        m_clip = context->Clips().Load(m_clipPath);
        m_clipGeneration = context->Audio().Generation();
    }
    Stop();
    // Nothing would stop a voice started while disabled or inactive.
    if (!m_clip || !IsActiveAndEnabled()) return;
    m_voice = context->Audio().Play(*m_clip, m_volume, m_loop);
}

void AudioSource::Stop() {
    if (m_voice == 0) return;
    if (GameContext* context = Context()) context->Audio().Stop(m_voice);
    m_voice = 0;
}

bool AudioSource::IsPlaying() const {
    if (m_voice == 0) return false;
    GameContext* context = Context();
    return context && context->Audio().IsPlaying(m_voice);
}

void AudioSource::SetVolume(float volume) {
    m_volume = UnitVolume(volume);
    if (IsPlaying()) Context()->Audio().SetVolume(m_voice, m_volume);
}

void AudioSource::Awake() {
    m_volume = UnitVolume(m_volume);
    GameContext* context = Context();
    if (!m_clip && !m_clipPath.empty() && context) {
        m_clip = context->Clips().Load(m_clipPath);
        m_clipGeneration = context->Audio().Generation();
    }
}

void AudioSource::OnEnable() {
    if (!m_playOnAwake || m_playedOnAwake) return;
    m_playedOnAwake = true;
    Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Velmora::Platform
