#include "platform/AudioOutput.h"

#include <atomic>

namespace Velmora::Platform {

namespace {

// Ids only: every output and every voice of the run gets its own.
std::atomic<unsigned long long> s_generationSerial{0};
std::atomic<unsigned long long> s_voiceSerial{0};

}  // namespace

AudioOutput::AudioOutput() : m_generation(++s_generationSerial) {}

AudioOutput::VoiceId AudioOutput::NewVoiceId(std::size_t slot) {
    return (++s_voiceSerial << 8) | (slot & 0xFF);
}

float AudioOutput::ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // NaN too
    return volume < 1.0f ? volume : 1.0f;
}

AudioOutput::EventLog::EventLog() { m_ring.reserve(kEventCapacity); }

void AudioOutput::EventLog::Record(Event::Kind kind, double time, VoiceId voice, std::string_view clip,
                                   float volume) {
    m_orderedStale = true;
    if (m_ring.size() < kEventCapacity) {
        m_ring.push_back(Event{kind, time, voice, std::string(clip), volume});
        return;
    }
    // Assigning into the old entry reuses its name's storage.
    Event& e = m_ring[m_next];
    e.kind = kind;
    e.time = time;
    e.voice = voice;
    e.clip.assign(clip);
    e.volume = volume;
    m_next = (m_next + 1) % kEventCapacity;
}

const std::vector<AudioOutput::Event>& AudioOutput::EventLog::Ordered() const {
    // Until the ring wraps it is already in order.
    if (m_ring.size() < kEventCapacity || m_next == 0) return m_ring;
    if (m_orderedStale) {
        m_ordered.resize(m_ring.size());
        std::size_t n = m_ring.size();
        for (std::size_t i = 0; i < n; ++i) m_ordered[i] = m_ring[(m_next + i) % n];
        m_orderedStale = false;
    }
    return m_ordered;
}

void AudioOutput::EventLog::Clear() {
    m_ring.clear();
    m_next = 0;
    m_orderedStale = true;
}

}  // namespace Velmora::Platform
