#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace Velmora::Platform {

// Where sound goes: the sound card through SDL2_mixer, or a simulated output without a
// device whose voices play for exactly their clip's length of simulated frame time (tests
// and headless runs). One output per process; audio sources play through the current one.
class AudioOutput {
public:
    // A voice started on an output; ids are never reused within a run, 0 is none.
    using VoiceId = unsigned long long;

    // What happened on the output, for tests and tools.
    struct Event {
        enum class Kind { Play, Stop, Volume, End };
        Kind kind;
        double time;  // simulated seconds since the output was installed
        VoiceId voice;
        std::string clip;
        float volume;
    };

    virtual ~AudioOutput() = default;

    // The output in use: a simulated one until another is installed.
    static AudioOutput& Current();
    // Replaces the current output (every voice of the old one stops). Clips loaded through
    // the old output must be loaded again.
    static void Install(std::unique_ptr<AudioOutput> output);
    // Opens the sound card; when there is none, installs a silent simulated output with one
    // warning and returns false.
    static bool InstallDevice();

    // A clip from a WAV (or OGG) file under the given name; none with one warning when the
    // file cannot be read or decoded.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, const std::string& name) = 0;
    // Starts a clip at a volume in [0, 1]; a looping voice plays until stopped. 0 when no
    // voice is free.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Simulated time moves on by one frame; the world calls it once per step.
    virtual void AdvanceTime(float dt) = 0;
    // Recent events, oldest first (bounded); the device output records them too.
    virtual const std::vector<Event>& Events() const = 0;
    virtual void ClearEvents() = 0;
    // True for the sound card.
    virtual bool IsDevice() const = 0;
};

}  // namespace Velmora::Platform
