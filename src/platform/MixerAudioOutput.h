#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace Velmora::Platform {

// The sound card through SDL2_mixer: 44.1 kHz stereo, one mixer channel per voice. A voice id
// names its channel and that channel's play, so a voice that has ended never reaches the
// sound that plays on its channel next. Time runs with the device; the clock given to
// AdvanceTime only dates the events.
class MixerAudioOutput : public AudioOutput {
public:
    // Opens the device (the SDL audio subsystem too); none with the reason when it cannot.
    static std::unique_ptr<MixerAudioOutput> Open(std::string& reason);
    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, const std::string& name) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    // Notes the voices that ended since the last frame.
    void AdvanceTime(float dt) override;
    const std::vector<Event>& Events() const override { return m_events.Ordered(); }
    void ClearEvents() override { m_events.Clear(); }
    bool IsDevice() const override { return true; }

private:
    struct Channel {
        VoiceId voice = 0;  // 0: ours no longer
        float volume = 1.0f;
        std::string clip;
    };

    MixerAudioOutput(int frequency, int channels, int bytesPerSample);
    // The channel of a voice that is still ours, or -1.
    int ChannelOf(VoiceId voice) const;
    void EndIfOver(int channel);

    int m_frequency;
    int m_outputChannels;
    int m_bytesPerSample;
    std::array<Channel, kVoiceCount> m_channels;
    std::vector<std::string> m_refused;  // clips reported as unplayable here, reported once
    double m_time = 0.0;
    EventLog m_events;
};

}  // namespace Velmora::Platform
