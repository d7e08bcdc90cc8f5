/*
 * Keeps audio playback as bookkeeping on a clock of its own: no sound is produced, but starts,
 * stops, volume changes and ends are recorded as events with their time. LoadClip takes only a
 * name and a length from a file, and that length later decides when a voice is over. Play puts a
 * clip into a slot and returns an id, which Stop, SetVolume and IsPlaying resolve through Find.
 * AdvanceTime moves the clock and then frees the slots of finished voices. A slot whose id is 0 is
 * free.
 */
#include "platform/SimulatedAudioOutput.h"

#include <cstring>
#include <fstream>

#include "platform/Log.h"
#include "platform/WavFile.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY

namespace Velmora::Platform {

namespace {

// Float time adds up to a hair under a clip's length on some frame times (25 frames of
// 0.02f fall short of 0.5 s); half a sample at 44.1 kHz is below anything audible.
constexpr double kEndTolerance = 1e-5;

// Opens the stream just to ask for its length in seconds and closes it again. On failure length is
// left untouched and error holds the decoder's code.
bool OggLength(const std::filesystem::path& file, float& length, std::string& error) {
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.string().c_str(), &code, nullptr);
    if (!vorbis) {
        error = "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
        return false;
    }
    length = stb_vorbis_stream_length_in_seconds(vorbis);
    stb_vorbis_close(vorbis);
    return true;
}

}  // namespace

// A voice id keeps its slot in 8 bits.
SimulatedAudioOutput::SimulatedAudioOutput(std::size_t voices) : m_voices(voices < 256 ? voices : 256) {}

std::shared_ptr<AudioClip> SimulatedAudioOutput::LoadClip(const std::filesystem::path& file,
                                                          const std::string& name) {
    // By content, not by extension: a renamed file still reads.
    char magic[4] = {};
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Warning(file.string() + ": cannot load the audio clip (cannot open)");
            return nullptr;
        }
        // A file shorter than four bytes leaves the rest of magic zero, so it cannot match "OggS"
        // and goes to the WAV reader, which reports the error.
        in.read(magic, sizeof magic);
    }
    std::string error;
    if (std::memcmp(magic, "OggS", 4) == 0) {
        float length = 0.0f;
        if (!OggLength(file, length, error)) {
            Log::Warning(file.string() + ": cannot load the audio clip (" + error + ")");
            return nullptr;
        }
        return std::make_shared<AudioClip>(name, length);
    }
    std::optional<WavFile> wav = WavFile::Read(file, error);
    if (!wav) {
        Log::Warning(file.string() + ": cannot load the audio clip (" + error + ")");
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, static_cast<float>(wav->LengthSeconds()));
}

bool SimulatedAudioOutput::Over(const Voice& v) const {
    return !v.loop && m_time - v.start >= static_cast<double>(v.length) - kEndTolerance;
}

// The whole id must match, not just the slot, so an old id does not reach a later voice in the
// same slot. Id 0 is refused first because free slots hold it.
const SimulatedAudioOutput::Voice* SimulatedAudioOutput::Find(VoiceId voice) const {
    std::size_t slot = SlotOf(voice);
    if (voice == 0 || slot >= m_voices.size()) return nullptr;
    const Voice& v = m_voices[slot];
    return v.id == voice && !Over(v) ? &v : nullptr;
}

AudioOutput::VoiceId SimulatedAudioOutput::Play(const AudioClip& clip, float volume, bool loop) {
    // The lowest slot that is free or over is taken; voices still playing are never cut off.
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
    // Every slot is busy: nothing is recorded, and 0 is an id that Find never resolves.
    return 0;
}

void SimulatedAudioOutput::Stop(VoiceId voice) {
    if (!Find(voice)) return;
    Voice& v = m_voices[SlotOf(voice)];
    m_events.Record(Event::Kind::Stop, m_time, v.id, v.clip, v.volume);
    // Cleared after recording, since the event needs the id.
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
    // A zero, negative or NaN step leaves the clock alone, but finished voices are still reaped
    // below. Ends carry the time after the step, not the exact moment the clip ran out.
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

// The decoder itself, compiled here only; it is third-party code, held to its own warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop
