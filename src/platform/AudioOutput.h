#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"

namespace Velmora::Platform {

// Where sound goes: the sound card through SDL2_mixer, or a simulated output without a
// device whose voices play for exactly their clip's length of simulated frame time (tests
// and headless runs). Each game context has one; audio sources play through their world's.
class AudioOutput {
public:
    // A voice started on an output; ids are never reused within a run (not even across
    // outputs), 0 is none.
    using VoiceId = unsigned long long;

    // Voices that can sound at once (mixer channels).
    static constexpr std::size_t kVoiceCount = 32;
    // Events kept; older ones are dropped.
    static constexpr std::size_t kEventCapacity = 4096;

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

    // Names this output among all made in the run (never 0): clips and caches made under
    // another generation are stale.
    unsigned long long Generation() const { return m_generation; }

    // A clip from a WAV (or OGG) file under the given name; none with one warning when the
    // file cannot be read or decoded.
    virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, const std::string& name) = 0;
    // Starts a clip at a volume in [0, 1] (clamped); a looping voice plays until stopped.
    // 0 when no voice is free.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    // Stale or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Simulated time moves on by one frame; the world calls it once per step.
    virtual void AdvanceTime(float dt) = 0;
    // Recent events, oldest first (the last kEventCapacity); the device output records them too.
    virtual const std::vector<Event>& Events() const = 0;
    virtual void ClearEvents() = 0;
    // True for the sound card.
    virtual bool IsDevice() const = 0;

protected:
    AudioOutput();

    // The last kEventCapacity events in a ring that is filled once and then overwritten, so
    // that recording allocates nothing in steady state.
    class EventLog {
    public:
        EventLog();
        void Record(Event::Kind kind, double time, VoiceId voice, std::string_view clip, float volume);
        const std::vector<Event>& Ordered() const;
        void Clear();

    private:
        std::vector<Event> m_ring;
        std::size_t m_next = 0;  // the oldest entry once the ring is full
        mutable std::vector<Event> m_ordered;
        mutable bool m_orderedStale = true;
    };

    // A new id for a voice in the given slot (below 256); the slot can be read back from it.
    static VoiceId NewVoiceId(std::size_t slot);
    static std::size_t SlotOf(VoiceId voice) { return static_cast<std::size_t>(voice & 0xFF); }
    // [0, 1]; NaN is silence.
    static float ClampVolume(float volume);

private:
    unsigned long long m_generation;
};

}  // namespace Velmora::Platform
