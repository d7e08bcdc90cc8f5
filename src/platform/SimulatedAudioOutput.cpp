#include "platform/SimulatedAudioOutput.h"

#include "platform/Log.h"
#include "platform/SoundFile.h"

namespace Velmora::Platform {

namespace {

// Float time adds up to a hair under a clip's length on some frame times (25 frames of
// 0.02f fall short of 0.5 s); half a sample at 44.1 kHz is below anything audible.
constexpr double kEndTolerance = 1e-5;

}  // namespace

// A voice id keeps its slot in 8 bits.
SimulatedAudioOutput::SimulatedAudioOutput(std::size_t voices) : m_voices(voices < 256 ? voices : 256) {}

std::shared_ptr<AudioClip> SimulatedAudioOutput::LoadClip(const std::filesystem::path& file,
                                                          const std::string& name) {
    std::string error;
    std::optional<SoundFile> sound = SoundFile::Read(file, error);
    if (!sound) {
        Log::Warning(file.string() + ": cannot load the audio clip (" + error + ")");
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, sound->length);
}

bool SimulatedAudioOutput::Over(const Voice& v) const {
    return !v.loop && m_time - v.start >= static_cast<double>(v.length) - kEndTolerance;
}

const SimulatedAudioOutput::Voice* SimulatedAudioOutput::Find(VoiceId voice) const {
    std::size_t slot = SlotOf(voice);
    if (voice == 0 || slot >= m_voices.size()) return nullptr;
    const Voice& v = m_voices[slot];
    return v.id == voice && !Over(v) ? &v : nullptr;
}

AudioOutput::VoiceId SimulatedAudioOutput::Play(const AudioClip& clip, float volume, bool loop) {
    for (std::size_t slot = 0; slot < m_voices.size(); ++slot) {
        Voice& v = m_voices[slot];
        if (v.id != 0) {
            // Over but not yet reaped by AdvanceTime: its end is recorded before the slot is reused.
            if (!Over(v)) continue;
            m_events.Record(Event::Kind::End, m_time, v.id, v.clip, v.volume);
        }
        v.id = NewVoiceId(slot);
        v.start = m_time;
        v.length = clip.Length();
        v.volume = ClampVolume(volume);
        v.loop = loop;
        v.clip.assign(clip.Name());
        m_events.Record(Event::Kind::Play, m_time, v.id, v.clip, v.volume);
        return v.id;
    }
    return 0;
}

void SimulatedAudioOutput::Stop(VoiceId voice) {
    if (!Find(voice)) return;
    Voice& v = m_voices[SlotOf(voice)];
    m_events.Record(Event::Kind::Stop, m_time, v.id, v.clip, v.volume);
    v.id = 0;
}

void SimulatedAudioOutput::SetVolume(VoiceId voice, float volume) {
    if (!Find(voice)) return;
    Voice& v = m_voices[SlotOf(voice)];
    v.volume = ClampVolume(volume);
    m_events.Record(Event::Kind::Volume, m_time, v.id, v.clip, v.volume);
}

bool SimulatedAudioOutput::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void SimulatedAudioOutput::AdvanceTime(float dt) {
    if (dt > 0.0f) m_time += dt;
    for (Voice& v : m_voices) {
        if (v.id == 0 || !Over(v)) continue;
        m_events.Record(Event::Kind::End, m_time, v.id, v.clip, v.volume);
        v.id = 0;
    }
}

std::size_t SimulatedAudioOutput::PlayingCount() const {
    std::size_t n = 0;
    for (const Voice& v : m_voices)
        if (v.id != 0 && !Over(v)) ++n;
    return n;
}

}  // namespace Velmora::Platform
