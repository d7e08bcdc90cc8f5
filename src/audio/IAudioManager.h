#pragma once

namespace Velmora::Audio {

// One manager under the audio system: initialised once, told of scene loads, stepped every frame.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void InitAudioManager() = 0;
    virtual void OnChangeScene(int idx) = 0;
    virtual void UpdateAudio(float dt) = 0;
};

}  // namespace Velmora::Audio
