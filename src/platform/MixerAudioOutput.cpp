#include "platform/MixerAudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>

#include "platform/Log.h"
#include "platform/SaturatingCast.h"
#include "platform/SoundFile.h"

namespace Velmora::Platform {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferSamples = 1024;

// A decoded clip in the device's format. Freeing it after the device closed is safe:
// SDL_mixer only looks for channels playing it while it has channels.
struct MixerChunk : AudioClip::Payload {
    MixerChunk(Mix_Chunk* c, unsigned long long g) : chunk(c), generation(g) {}
    ~MixerChunk() override { Mix_FreeChunk(chunk); }
    MixerChunk(const MixerChunk&) = delete;
    MixerChunk& operator=(const MixerChunk&) = delete;

    Mix_Chunk* chunk;
    unsigned long long generation;  // the output that decoded it
};

// Volumes come from saved files and tweens: anything outside 0..1 (or NaN) is held to it.
int MixerVolume(float volume) {
    return SaturatingCast::Round<int>(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME));
}

#if defined(__linux__) && !defined(__ANDROID__)
// alsa-lib's error hook (snd_lib_error_handler_t); its signature is part of the library's ABI.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, SDL's ALSA backend makes alsa-lib print its own lines ("ALSA lib
// conf.c: ...") on stderr before SDL gives up, and our one warning already says why. SDL loads
// alsa-lib at run time, so it is reached the same way, under the same name, which makes it the
// very instance SDL uses, and the build needs no ALSA headers. The handle is kept so the
// library, and the hook with it, stays for the whole run; SDL reports every failure through
// its own calls anyway.
void SilenceAlsaErrors() {
    static void* const alsa = [] {
        void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (lib)
            if (auto set = reinterpret_cast<AlsaSetErrorHandler>(::dlsym(lib, "snd_lib_error_set_handler")))
                set(&IgnoreAlsaError);
        return lib;
    }();
    (void)alsa;
}
#else
void SilenceAlsaErrors() {}
#endif

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string& reason) {
    SilenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    // Ogg support is loaded on demand by the library; without it only .ogg clips fail.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferSamples) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) {
        reason = "the mixer gives no output format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(static_cast<int>(kVoiceCount));
    return std::unique_ptr<MixerAudioOutput>(
        new MixerAudioOutput(frequency, channels, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)));
}

MixerAudioOutput::MixerAudioOutput(int frequency, int channels, int bytesPerSample)
    : m_frequency(frequency), m_outputChannels(channels), m_bytesPerSample(bytesPerSample) {
    m_refused.reserve(8);
}

MixerAudioOutput::~MixerAudioOutput() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioOutput::LoadClip(const std::filesystem::path& file,
                                                      const std::string& name) {
    // SDL reads more than we accept (cut-off data, ADPCM, other formats); the same files must
    // pass here as in headless runs (SoundFile), so that what a test accepts plays on the device
    // and the other way round. Read once, as a regular file, and decoded from memory.
    std::string error;
    const std::optional<SoundFile> sound = SoundFile::Read(file, error);
    if (!sound) {
        Log::Warning(file.string() + ": cannot load the audio clip (" + error + ")");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(sound->bytes.data(), static_cast<int>(sound->bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Warning(file.string() + ": cannot load the audio clip (" + Mix_GetError() + ")");
        return nullptr;
    }
    const double frameBytes = static_cast<double>(m_frequency) * m_outputChannels * m_bytesPerSample;
    const auto length = static_cast<float>(chunk->alen / frameBytes);
    return std::make_shared<AudioClip>(name, length, std::make_shared<MixerChunk>(chunk, Generation()));
}

int MixerAudioOutput::ChannelOf(VoiceId voice) const {
    std::size_t slot = SlotOf(voice);
    if (voice == 0 || slot >= m_channels.size() || m_channels[slot].voice != voice) return -1;
    return static_cast<int>(slot);
}

void MixerAudioOutput::EndIfOver(int channel) {
    Channel& c = m_channels[static_cast<std::size_t>(channel)];
    if (c.voice == 0 || Mix_Playing(channel)) return;
    m_events.Record(Event::Kind::End, m_time, c.voice, c.clip, c.volume);
    c.voice = 0;
}

AudioOutput::VoiceId MixerAudioOutput::Play(const AudioClip& clip, float volume, bool loop) {
    auto* payload = dynamic_cast<MixerChunk*>(clip.GetPayload());
    if (!payload || payload->generation != Generation()) {
        // Loaded through another output: it has no samples in this device's format.
        if (std::find(m_refused.begin(), m_refused.end(), clip.Name()) == m_refused.end()) {
            m_refused.push_back(clip.Name());
            Log::Warning("audio clip " + clip.Name() + " was not loaded through the sound card: not played");
        }
        return 0;
    }
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= static_cast<int>(m_channels.size())) return 0;
    EndIfOver(channel);
    Channel& c = m_channels[static_cast<std::size_t>(channel)];
    c.volume = ClampVolume(volume);
    // The volume is set before the channel starts, so not one buffer plays at the old one.
    Mix_Volume(channel, MixerVolume(c.volume));
    if (Mix_PlayChannel(channel, payload->chunk, loop ? -1 : 0) < 0) return 0;
    c.voice = NewVoiceId(static_cast<std::size_t>(channel));
    c.clip.assign(clip.Name());
    m_events.Record(Event::Kind::Play, m_time, c.voice, c.clip, c.volume);
    return c.voice;
}

void MixerAudioOutput::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    EndIfOver(channel);
    Channel& c = m_channels[static_cast<std::size_t>(channel)];
    if (c.voice != voice) return;
    Mix_HaltChannel(channel);
    m_events.Record(Event::Kind::Stop, m_time, c.voice, c.clip, c.volume);
    c.voice = 0;
}

void MixerAudioOutput::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel < 0 || !Mix_Playing(channel)) return;
    Channel& c = m_channels[static_cast<std::size_t>(channel)];
    c.volume = ClampVolume(volume);
    Mix_Volume(channel, MixerVolume(c.volume));
    m_events.Record(Event::Kind::Volume, m_time, c.voice, c.clip, c.volume);
}

bool MixerAudioOutput::IsPlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
}

void MixerAudioOutput::AdvanceTime(float dt) {
    if (dt > 0.0f) m_time += dt;
    for (std::size_t i = 0; i < m_channels.size(); ++i) EndIfOver(static_cast<int>(i));
}

}  // namespace Velmora::Platform
