#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace Velmora::Platform {

// An output without a device: a voice sounds for exactly its clip's length of the time given
// to AdvanceTime, so headless runs and tests hear the same sounds end on the same frames.
// Clips carry only their length, read from the file's header (SoundFile).
class SimulatedAudioOutput : public AudioOutput {
public:
    explicit SimulatedAudioOutput(std::size_t voices = kVoiceCount);

    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, const std::string& name) override;
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void AdvanceTime(float dt) override;
    const std::vector<Event>& Events() const override { return m_events.Ordered(); }
    void ClearEvents() override { m_events.Clear(); }
    bool IsDevice() const override { return false; }

    double Time() const { return m_time; }
    // Voices sounding now.
    std::size_t PlayingCount() const;

private:
    struct Voice {
        VoiceId id = 0;  // 0: free
        double start = 0.0;
        float length = 0.0f;
        float volume = 1.0f;
        bool loop = false;
        std::string clip;
    };

    // The voice of that id while it sounds, else null.
    const Voice* Find(VoiceId voice) const;
    bool Over(const Voice& v) const;

    std::vector<Voice> m_voices;
    double m_time = 0.0;
    EventLog m_events;
};

}  // namespace Velmora::Platform
