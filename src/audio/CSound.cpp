#include "audio/CSound.h"

#include <algorithm>
#include <utility>

#include "platform/SceneObject.h"

namespace Velmora::Audio {

namespace {
const std::string kNoName;

float UnitVolume(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;  // NaN reads as silence
}
}  // namespace

void CSound::PlaySound(const std::shared_ptr<Platform::AudioClip>& clip, int loopCount, bool isFadeInOnPlay,
                       float delay, float fadeSpeed, std::function<void()> onStopCallback) {
    if (Platform::AudioSource* source = m_audioSource.Get()) {
        // Whatever played before is replaced, also when it is still sounding (a music switch).
        source->Stop();
        source->SetClip(clip);
        // Endless sounds loop in the output itself, so that music loops without a gap.
        source->SetLoop(loopCount < 0);
    }
    m_delayTimer.emplace(delay);
    m_loopCount = loopCount;
    m_fadeSpeed = fadeSpeed;
    m_isFadeInOnPlay = isFadeInOnPlay;
    if (isFadeInOnPlay) {
        SetSourceVolume(0.0f);
        m_fadeState = AudioFadeType::IN;
    } else {
        // A player left silent by a fade-out would otherwise play the new sound unheard.
        SetSourceVolume(m_maxVolume);
        m_fadeState = AudioFadeType::NONE;
    }
    if (onStopCallback) m_onStopCallback = std::move(onStopCallback);
    ++m_request;
}

void CSound::UpdateSound(float dt) {
    if (IsIdle()) return;
    if (m_delayTimer) {
        if (m_delayTimer->UpdateTimer(dt)) return;
        m_delayTimer.reset();
    }

    const float volume = Volume();
    if (m_fadeState == AudioFadeType::IN) {
        // A fade without speed would never arrive: it jumps.
        if (volume < m_maxVolume)
            SetSourceVolume(m_fadeSpeed > 0.0f ? std::min(volume + m_fadeSpeed * dt, m_maxVolume) : m_maxVolume);
        else
            m_fadeState = AudioFadeType::NONE;
    } else if (m_fadeState == AudioFadeType::OUT) {
        if (volume > 0.0f) {
            SetSourceVolume(m_fadeSpeed > 0.0f ? volume - m_fadeSpeed * dt : 0.0f);
        } else {
            m_fadeState = AudioFadeType::NONE;
            std::function<void()> done = std::move(m_onDoneFadeOutCallback);
            m_onDoneFadeOutCallback = nullptr;
            if (done) {
                done();
                // It may have put the player to rest or handed it a request that keeps its own time.
                if (IsIdle() || m_delayTimer) return;
            }
        }
    }

    if (IsPlaying()) return;
    if (!m_audioSource) {
        // Nothing can ever play here: the request ends rather than holding the player.
        EndRequest();
        return;
    }
    // A sound on its way out is not restarted (a replay would fade it back in), and it has
    // not ended by itself either: the fade finishes first.
    if (m_fadeState == AudioFadeType::OUT) return;
    if (m_loopCount > 0) {
        --m_loopCount;
        ReplaySound();
    } else if (m_loopCount == 0) {
        EndRequest();
    } else {
        ReplaySound();
    }
}

void CSound::EndRequest() {
    const unsigned request = m_request;
    std::function<void()> stop = std::move(m_onStopCallback);
    m_onStopCallback = nullptr;
    if (stop) stop();
    if (m_request == request) ResetSound();
}

float CSound::Volume() const {
    const Platform::AudioSource* source = m_audioSource.Get();
    return source ? source->Volume() : m_maxVolume;
}

void CSound::SetVolume(float volume) {
    m_maxVolume = UnitVolume(volume);
    SetSourceVolume(m_maxVolume);
}

void CSound::SetSourceVolume(float volume) {
    if (Platform::AudioSource* source = m_audioSource.Get()) source->SetVolume(UnitVolume(volume));
}

bool CSound::IsPlaying() const {
    const Platform::AudioSource* source = m_audioSource.Get();
    return source && source->IsPlaying();
}

void CSound::FadeSound(AudioFadeType fadeType, float fadeSpeed) {
    m_fadeState = fadeType;
    m_fadeSpeed = fadeSpeed;
}

void CSound::StopFadeSound(float fadeSpeed, std::function<void()> onFadeOutCallback) {
    FadeSound(AudioFadeType::OUT, fadeSpeed);
    m_onDoneFadeOutCallback = std::move(onFadeOutCallback);
}

void CSound::ReplaySound() {
    Platform::AudioSource* source = m_audioSource.Get();
    if (!source) return;
    if (m_isFadeInOnPlay) {
        source->SetVolume(0.0f);
        m_fadeState = AudioFadeType::IN;
    }
    source->Play();
}

void CSound::ResetSound() {
    if (Platform::AudioSource* source = m_audioSource.Get()) {
        source->Stop();
        source->SetClip(nullptr);
        source->SetLoop(false);
        source->SetVolume(m_maxVolume);
    }
    m_delayTimer.reset();
    m_isFadeInOnPlay = false;
    m_loopCount = 0;
    m_onDoneFadeOutCallback = nullptr;
    m_onStopCallback = nullptr;
    m_fadeState = AudioFadeType::NONE;
    if (Platform::SceneObject* object = ObjectPtr()) object->SetActive(false);
}

const std::string& CSound::GetAudioName() const {
    const Platform::AudioSource* source = m_audioSource.Get();
    return source && source->Clip() ? source->Clip()->Name() : kNoName;
}

bool CSound::IsIdle() const {
    const Platform::SceneObject* object = ObjectPtr();
    if (object && object->ActiveSelf()) return false;
    if (m_delayTimer || m_fadeState != AudioFadeType::NONE) return false;
    const Platform::AudioSource* source = m_audioSource.Get();
    return !source || !source->Clip();
}

}  // namespace Velmora::Audio
