/*
 * Exercises the audio layer from the raw WAV bytes up to a finished game run, mainly by reading
 * back the event log that an output keeps. A GameContext holds one installed output and one clip
 * cache: the cache turns paths into clips through that output, Play hands out a voice id, and
 * AdvanceTime moves the clock that ends voices. Audio sources in a World drive the same path from
 * scene objects. Voice ids and clips belong to the output that made them, so a test that installs
 * another output must fetch its clips again and drop old references. The last tests repeat the
 * checks on SDL's mixer and on the game binary, where only log lines and mixer state can be
 * observed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioClips.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/SimulatedAudioOutput.h"
#include "platform/TypeRegistry.h"
#include "platform/WavFile.h"
#include "platform/World.h"
#include "support/CommandRun.h"

namespace Velmora::Platform {
namespace {

using Kind = AudioOutput::Event::Kind;

// tests/fixtures/audio: audio/tap.wav (0.5 s, 8-bit mono), pour.wav (0.25 s, 16-bit stereo),
// beep.wav (0.1 s, float), broken.wav (data chunk cut short), chime.ogg (not Vorbis),
// tap.ogg (loses to tap.wav), readme.txt, more/deep.wav (one folder down).
const std::filesystem::path kContent = std::filesystem::path(VELMORA_FIXTURES_DIR) / "audio";

// Hands ownership to the context and returns a borrowed reference to the concrete type, which the
// context's own Audio() does not expose. The reference is good only while this output stays
// installed.
SimulatedAudioOutput& InstallSimulated(GameContext& context, std::size_t voices = AudioOutput::kVoiceCount) {
    auto output = std::make_unique<SimulatedAudioOutput>(voices);
    // Must be taken before the move, which leaves the unique_ptr null.
    SimulatedAudioOutput& ref = *output;
    context.InstallAudio(std::move(output));
    return ref;
}

// Steps frame by frame rather than by one long step, so rounding adds up as it does in a running
// game. It goes through the context and therefore drives whichever output is installed at the
// moment, not necessarily the fixture's first one.
void Advance(GameContext& context, int frames, float dt) {
    for (int i = 0; i < frames; ++i) context.Audio().AdvanceTime(dt);
}

// An empty clip name matches events of any clip. The count covers only what the log still holds:
// ClearEvents resets it, and a full log has dropped its oldest entries.
int CountEvents(GameContext& context, Kind kind, std::string_view clip = {}) {
    int n = 0;
    for (const AudioOutput::Event& e : context.Audio().Events())
        if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
    return n;
}

class AudioTest : public ::testing::Test {
protected:
    // The output pointer is set to the one installed here. A test that installs another must use
    // the new reference or assign the pointer again, since the context owns the outputs and this
    // is only a view of one.
    void SetUp() override {
        output = &InstallSimulated(m_context);
        m_context.Clips().SetContentFolder(kContent);
        m_context.Clips().Clear();
    }
    // The cache lets go of its clips before the output is replaced, so clips loaded through a
    // sound device do not stay cached while that device is taken away. Installing a simulated
    // output also ends a device test with no device installed.
    void TearDown() override {
        m_context.Clips().Clear();
        InstallSimulated(m_context);
    }

    // GoogleTest builds a new fixture object for each test, so cached clips, remembered failures
    // and the event log in this context do not leak from one test to the next.
    GameContext m_context;
    SimulatedAudioOutput* output = nullptr;
};

// --- the simulated output ---

TEST_F(AudioTest, SimulatedVoiceSoundsForExactlyItsClipLength) {
    // The flag tells whether the voice still sounds after that many steps of dt.
    struct Case {
        float length;
        float dt;
        int frames;
        bool playing;
    };
    // The pairs sit on both sides of the frame that reaches the clip's length. With 0.25 s at 30
    // frames a second, 7 frames make 0.233 s and the voice still sounds; the eighth makes 0.267 s
    // and ends it. A length that is no whole number of frames is thus rounded up to the next one.
    const Case cases[] = {
        {0.5f, 1.0f / 60, 29, true},  {0.5f, 1.0f / 60, 30, false},
        // 0.02f is a hair under 0.02: 25 of them still make the half second.
        {0.5f, 0.02f, 24, true},      {0.5f, 0.02f, 25, false},
        {0.5f, 0.1f, 4, true},        {0.5f, 0.1f, 5, false},
        {0.25f, 1.0f / 30, 7, true},  {0.25f, 1.0f / 30, 8, false},
        {2.0f, 0.5f, 3, true},        {2.0f, 0.5f, 4, false},
        {0.5f, 0.0f, 100, true},  // time stands still
        {0.5f, -1.0f, 10, true},  // and never runs back
        {0.0f, 1.0f / 60, 0, false},  // nothing to hear
    };
    for (const Case& c : cases) {
        // A new output for each case keeps the End count at zero and leaves no voice over from the
        // case before.
        SimulatedAudioOutput& out = InstallSimulated(m_context);
        AudioClip clip("tap", c.length);
        AudioOutput::VoiceId voice = out.Play(clip, 1.0f, false);
        // Even the clip of length zero gets a real id; it is simply not playing when asked.
        ASSERT_NE(voice, 0u);
        Advance(m_context, c.frames, c.dt);
        EXPECT_EQ(out.IsPlaying(voice), c.playing)
            << "length " << c.length << ", " << c.frames << " frames of " << c.dt << " s";
        // With zero frames the empty clip is already silent, but no time has passed, so no End may
        // have been logged yet. The other silent cases have exactly one End, however many steps
        // came before.
        EXPECT_EQ(CountEvents(m_context, Kind::End), c.playing || c.frames == 0 ? 0 : 1) << "length " << c.length;
    }
}

// 600 frames of 1/60 s are 10 s, a hundred times the length of the clip, and a lap of the loop
// must not show up as an End. The log therefore holds just the Play and, at index 1, the Stop.
TEST_F(AudioTest, LoopingVoicePlaysUntilStopped) {
    AudioClip clip("pour", 0.1f);
    AudioOutput::VoiceId voice = output->Play(clip, 0.8f, true);
    Advance(m_context, 600, 1.0f / 60);
    EXPECT_TRUE(output->IsPlaying(voice));
    EXPECT_EQ(CountEvents(m_context, Kind::End), 0);
    output->Stop(voice);
    EXPECT_FALSE(output->IsPlaying(voice));
    EXPECT_EQ(output->PlayingCount(), 0u);
    ASSERT_EQ(output->Events().size(), 2u);
    EXPECT_EQ(output->Events()[1].kind, Kind::Stop);
    // The wide tolerance leaves room for the rounding of 600 added steps.
    EXPECT_NEAR(output->Events()[1].time, 10.0, 1e-3);
    output->Stop(voice);  // a second stop is nothing
    EXPECT_EQ(output->Events().size(), 2u);
}

// With a single voice the slot has to be reused, so the old id and the new one refer to the same
// place. The ids must differ, or a holder of the old one could silence a sound it never started.
TEST_F(AudioTest, EndedVoiceNeverReachesTheVoiceThatReusesItsSlot) {
    SimulatedAudioOutput& out = InstallSimulated(m_context, 1);
    AudioClip tap("tap", 0.1f);
    AudioOutput::VoiceId first = out.Play(tap, 1.0f, false);
    EXPECT_EQ(out.Play(tap, 1.0f, false), 0u);  // the only voice is busy
    // 10/60 s is about 0.167 s, past the clip's 0.1 s, so the only voice is free again.
    Advance(m_context, 10, 1.0f / 60);
    AudioOutput::VoiceId second = out.Play(tap, 0.5f, false);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    // Both calls use the id of the ended voice. They must neither touch the second voice nor leave
    // an event.
    out.Stop(first);
    out.SetVolume(first, 0.0f);
    EXPECT_TRUE(out.IsPlaying(second));
    EXPECT_FALSE(out.IsPlaying(first));
    EXPECT_EQ(CountEvents(m_context, Kind::Stop), 0);
    EXPECT_EQ(CountEvents(m_context, Kind::Volume), 0);

    // Ids stay unique across outputs: an old one means nothing to the next output.
    SimulatedAudioOutput& next = InstallSimulated(m_context);
    AudioOutput::VoiceId third = next.Play(tap, 1.0f, false);
    // Ids must keep counting up when an output is replaced. If each output began again at its
    // first id, one kept from the old output could name a voice of the new one.
    EXPECT_GT(third, second);
    EXPECT_FALSE(next.IsPlaying(second));
}

// Six steps of 0.05 s lead to 0.3 s and six more to 0.6 s, so the half-second tap ends on its own
// between the two groups of calls. Its End carries 0.25, the volume last set, and not the 0.7 it
// started with.
TEST_F(AudioTest, EventLogRecordsWhatHappenedWithTheSimulatedTime) {
    AudioClip tap("tap", 0.5f);
    AudioOutput::VoiceId a = output->Play(tap, 0.7f, false);
    Advance(m_context, 6, 0.05f);
    output->SetVolume(a, 0.25f);
    // The clip is a temporary that is gone after this statement, yet the Stop logged later must
    // still carry its name. The output therefore cannot depend on the caller's clip object for it.
    AudioOutput::VoiceId b = output->Play(AudioClip("a_rather_long_clip_name", 1.0f), 1.0f, true);
    Advance(m_context, 6, 0.05f);
    output->Stop(b);
    // This is a reference to the live log, not a copy, so all comparisons come before ClearEvents.
    const std::vector<AudioOutput::Event>& events = output->Events();
    struct Expected {
        Kind kind;
        double time;
        AudioOutput::VoiceId voice;
        const char* clip;
        float volume;
    };
    const Expected expected[] = {
        {Kind::Play, 0.0, a, "tap", 0.7f},
        {Kind::Volume, 0.3, a, "tap", 0.25f},
        {Kind::Play, 0.3, b, "a_rather_long_clip_name", 1.0f},
        {Kind::End, 0.5, a, "tap", 0.25f},
        {Kind::Stop, 0.6, b, "a_rather_long_clip_name", 1.0f},
    };
    ASSERT_EQ(events.size(), std::size(expected));
    // The index is printed with each check because the same kind and clip occur more than once in
    // the list.
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_NEAR(events[i].time, expected[i].time, 1e-5) << i;
        EXPECT_EQ(events[i].voice, expected[i].voice) << i;
        EXPECT_EQ(events[i].clip, expected[i].clip) << i;
        EXPECT_FLOAT_EQ(events[i].volume, expected[i].volume) << i;
    }
    output->ClearEvents();
    EXPECT_TRUE(output->Events().empty());
}

TEST_F(AudioTest, EventLogKeepsTheLatestEventsOldestFirst) {
    // The loop keeps the one voice alive for the 5 s that the changes take, far longer than the
    // clip's own second.
    AudioClip loop("loop", 1.0f);
    AudioOutput::VoiceId voice = output->Play(loop, 1.0f, true);
    // Together with the Play this makes 5001 events. The 905 dropped ones are the Play and changes
    // 1 to 904, so the log starts at change 905, whose volume is (905 % 100) / 100 = 0.05.
    const int changes = 5000;
    for (int i = 1; i <= changes; ++i) {
        // Time moves before each change so that all events have different times; the strict
        // comparison below needs that to prove the order.
        output->AdvanceTime(0.001f);
        output->SetVolume(voice, static_cast<float>(i % 100) / 100.0f);
    }
    // 5001 events: the first 905 are gone.
    const std::vector<AudioOutput::Event>& events = output->Events();
    ASSERT_EQ(events.size(), AudioOutput::kEventCapacity);
    EXPECT_EQ(events.front().kind, Kind::Volume);
    EXPECT_FLOAT_EQ(events.front().volume, 0.05f);  // change 905
    EXPECT_FLOAT_EQ(events.back().volume, 0.0f);    // change 5000
    for (std::size_t i = 1; i < events.size(); ++i) ASSERT_LT(events[i - 1].time, events[i].time) << i;

    output->Stop(voice);
    EXPECT_EQ(output->Events().back().kind, Kind::Stop);
    // In a full log the Stop pushes out the oldest event: the size stays at the capacity while the
    // newest entry is still last.
    EXPECT_EQ(output->Events().size(), AudioOutput::kEventCapacity);
    output->ClearEvents();
    // After the log has overflowed and been cleared, the next event must be found at index 0
    // again, with nothing left of the old ones.
    output->Play(loop, 1.0f, false);
    ASSERT_EQ(output->Events().size(), 1u);
    EXPECT_EQ(output->Events()[0].kind, Kind::Play);
}

// The range is enforced on two ways in, the source's setter and the output's Play. NaN is the
// awkward input: every ordered comparison with it is false, so a plain min and max clamp can let
// it through, while here it must become silence.
TEST_F(AudioTest, VolumeIsClampedToTheUnitRange) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {{0.5f, 0.5f},
                          {1.0f, 1.0f},
                          {0.0f, 0.0f},
                          {-0.25f, 0.0f},
                          {2.0f, 1.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    World world{m_context};
    AudioSource* source = world.CreateObject("Speaker")->AddBehaviour<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("pour", 1.0f));
    // Looping keeps the source's voice sounding, so a change of volume reaches the output and not
    // just the source's own field.
    source->SetLoop(true);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    AudioClip clip("tap", 1.0f);
    for (const Case& c : cases) {
        source->SetVolume(c.in);
        EXPECT_FLOAT_EQ(source->Volume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(output->Events().back().volume, c.out) << c.in;
        // No time passes in this loop, so these voices pile up: seven cases and the source's own
        // voice make eight at once. If kVoiceCount were smaller, Play would be refused and the
        // Play event expected below would be missing.
        output->Play(clip, c.in, false);
        EXPECT_EQ(output->Events().back().kind, Kind::Play);
        EXPECT_FLOAT_EQ(output->Events().back().volume, c.out) << c.in;
    }
}

// --- WAV headers ---

struct WavSpec {
    // The default is plain PCM; the cases use 3 for float samples. In an extensible header this
    // value moves into the extension and a fixed marker takes its place.
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    // Written as given, even when it is odd or no whole number of frames, so that the cases can
    // test such sizes.
    std::uint32_t dataBytes = 0;
    std::int64_t blockAlign = -1;  // -1: the right one
    bool extensible = false;
    bool dataFirst = false;
    // Puts a chunk of odd length in front, to be skipped together with its padding byte.
    bool oddChunkFirst = false;
    std::uint32_t riffSize = 0;  // as written; real writers get it wrong
};

// RIFF numbers are little-endian. Writing them byte by byte gives the same file on any host.
void Put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Without the extension the layout is fixed, and the tests cut and patch by these offsets: RIFF
// header at 0, size of fmt at 16, its body at 20, data header at 36, size of data at 40, samples
// from 44. An extensible header, a leading extra chunk or data placed first shifts them.
std::string MakeWav(const WavSpec& w) {
    std::string fmt;
    Put16(fmt, w.extensible ? 0xFFFE : w.tag);
    Put16(fmt, w.channels);
    Put32(fmt, w.rate);
    Put32(fmt, w.rate * w.channels * (w.bits / 8u));
    // The frame size, for example 2 * (16 / 8) = 4 for 16-bit stereo, unless a case asks for a
    // wrong one. The field has 16 bits, so very large channel counts wrap here: 65535 * 2 is
    // written as 65534.
    Put16(fmt, static_cast<std::uint16_t>(w.blockAlign >= 0 ? w.blockAlign : w.channels * (w.bits / 8)));
    Put16(fmt, w.bits);
    if (w.extensible) {
        // The 22 bytes announced are 2 for the bits, 4 for a zero word and 16 that start with the
        // real format tag.
        Put16(fmt, 22);
        Put16(fmt, w.bits);
        Put32(fmt, 0);
        Put16(fmt, w.tag);
        // The literal contains zero bytes, so its length of 14 must be given; otherwise the string
        // would end at the first of them.
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string fmtChunk = "fmt ";
    Put32(fmtChunk, static_cast<std::uint32_t>(fmt.size()));
    fmtChunk += fmt;
    std::string dataChunk = "data";
    Put32(dataChunk, w.dataBytes);
    dataChunk += std::string(w.dataBytes, '\x40');
    // Chunks start at even offsets. The padding byte follows odd data but is not counted in the
    // chunk's size.
    if (w.dataBytes & 1) dataChunk += '\0';
    std::string body = "WAVE";
    if (w.oddChunkFirst) {
        body += "LIST";
        // The size says 3 while 4 bytes follow. A reader that forgets the padding is one byte off
        // from here on and finds neither fmt nor data.
        Put32(body, 3);
        body += std::string("abc\0", 4);
    }
    body += w.dataFirst ? dataChunk + fmtChunk : fmtChunk + dataChunk;
    std::string file = "RIFF";
    // The default of 0 is itself wrong, so nearly all cases also show that the reader goes by the
    // bytes present and not by this field.
    Put32(file, w.riffSize);
    return file + body;
}

TEST(WavFileTest, HeadersGiveFormatAndLengthOrTheReasonForNone) {
    struct Case {
        const char* name;
        std::string bytes;
        double length;      // < 0: none
        const char* error;  // a part of the reason
    };
    auto wav = [](WavSpec w) { return MakeWav(w); };
    std::string truncated = wav({.bits = 16, .dataBytes = 1000});
    // The 44 header bytes and 10 of the 1000 announced sample bytes remain, which are the numbers
    // the expected message quotes.
    truncated.resize(44 + 10);
    // Lengths are whole frames divided by the rate. In the case of the partial last frame, 4003
    // bytes at 4 per frame give 1000 frames and the 3 bytes left over do not count. Data before
    // fmt requires the reader to keep the data's size until it knows the format. Literals with
    // embedded zeros carry an explicit length, or they would be cut at the first one.
    const Case cases[] = {
        {"8-bit mono", wav({.bits = 8, .dataBytes = 4000}), 0.5, ""},
        {"16-bit stereo", wav({.channels = 2, .rate = 44100, .bits = 16, .dataBytes = 44100 * 4}), 1.0, ""},
        {"float mono", wav({.tag = 3, .rate = 22050, .bits = 32, .dataBytes = 22050 * 2}), 0.5, ""},
        {"double stereo", wav({.tag = 3, .channels = 2, .rate = 1000, .bits = 64, .dataBytes = 16 * 250}),
         0.25, ""},
        {"24-bit mono", wav({.rate = 1000, .bits = 24, .dataBytes = 3000}), 1.0, ""},
        {"extensible 16-bit stereo",
         wav({.channels = 2, .rate = 48000, .bits = 16, .dataBytes = 48000, .extensible = true}), 0.25, ""},
        {"extensible float", wav({.tag = 3, .rate = 1000, .bits = 32, .dataBytes = 400, .extensible = true}),
         0.1, ""},
        {"data before fmt", wav({.bits = 8, .dataBytes = 800, .dataFirst = true}), 0.1, ""},
        {"odd chunk padded", wav({.bits = 8, .dataBytes = 800, .oddChunkFirst = true}), 0.1, ""},
        {"odd data size", wav({.bits = 8, .dataBytes = 801}), 801.0 / 8000, ""},
        {"partial last frame", wav({.channels = 2, .bits = 16, .dataBytes = 4003}), 1000.0 / 8000, ""},
        {"RIFF size wrong", wav({.bits = 8, .dataBytes = 800, .riffSize = 0xFFFFFFFF}), 0.1, ""},
        {"zero-length data", wav({.bits = 16, .dataBytes = 0}), 0.0, ""},
        {"truncated data", truncated, -1, "truncated data chunk (10 of 1000 bytes)"},
        {"truncated header", std::string("RIFF\x10\0\0\0WA", 10), -1, "truncated RIFF header"},
        {"truncated fmt", wav({.dataBytes = 10}).substr(0, 30), -1, "truncated fmt chunk"},
        {"empty", "", -1, "not a RIFF file"},
        {"not RIFF", std::string("OggS") + std::string(60, '\0'), -1, "not a RIFF file"},
        {"big-endian RIFX", "RIFX" + wav({.dataBytes = 10}).substr(4), -1, "not a RIFF file"},
        {"RIFF but AVI", std::string("RIFF\x10\0\0\0AVI LIST\0\0\0\0", 20), -1, "not WAVE"},
        {"no data", wav({.dataBytes = 10}).substr(0, 36), -1, "no data chunk"},
        {"no fmt", std::string("RIFF\0\0\0\0WAVEdata\x02\0\0\0\x01\x02", 22), -1, "no fmt chunk"},
        {"ADPCM", wav({.tag = 2, .bits = 4, .dataBytes = 10}), -1, "unsupported sample format 2"},
        {"12-bit PCM", wav({.bits = 12, .dataBytes = 10}), -1, "unsupported PCM sample size of 12 bits"},
        {"16-bit float", wav({.tag = 3, .bits = 16, .dataBytes = 10}), -1, "unsupported float sample size"},
        {"no channels", wav({.channels = 0, .dataBytes = 10}), -1, "unsupported channel count 0"},
        {"rate 0", wav({.rate = 0, .dataBytes = 10}), -1, "sample rate 0"},
        {"block size wrong", wav({.channels = 2, .bits = 16, .dataBytes = 40, .blockAlign = 2}), -1,
         "block size 2 does not match"},
    };
    for (const Case& c : cases) {
        // From a stream and from the bytes in memory, the same answer.
        std::istringstream in(c.bytes);
        std::string streamError, memoryError;
        std::optional<WavFile> parsed = WavFile::Parse(in, streamError);
        // The span only views the bytes held by the case, which outlives the call.
        std::optional<WavFile> fromMemory = WavFile::FromMemory(
            {reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()}, memoryError);
        // Both results go through the same checks, so the two entry points cannot drift apart
        // unnoticed in the length or in the wording of the reason.
        for (const auto& [wav, error] :
             {std::pair{parsed, streamError}, std::pair{fromMemory, memoryError}}) {
            if (c.length < 0) {
                EXPECT_FALSE(wav.has_value()) << c.name;
                EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
            } else {
                ASSERT_TRUE(wav.has_value()) << c.name << ": " << error;
                // The tolerance is tighter than float precision: 0.1f is off by about 1.5e-9, so a
                // length rounded to float on the way would fail.
                EXPECT_NEAR(wav->LengthSeconds(), c.length, 1e-9) << c.name;
            }
        }
    }
}

// What a fuzzer or a broken download hands the reader: sizes in the headers that the bytes
// cannot back, absurd formats, sounds longer than any clip may be.
TEST(WavFileTest, HostileHeadersAreRefusedWithoutTrustingTheirSizes) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    std::string claims4GB = MakeWav({.bits = 16, .dataBytes = 8});
    // Offset 40 holds the size of the data chunk; the file still has only 8 sample bytes.
    claims4GB.replace(40, 4, std::string("\xFF\xFF\xFF\xFF", 4));
    std::string hugeFmt = MakeWav({.bits = 16, .dataBytes = 8});
    // Offset 16 holds the size of the fmt chunk. An end computed in 32 bits would wrap, 20 +
    // 0xFFFFFFF0 becoming 4, and look as if it were inside the file.
    hugeFmt.replace(16, 4, std::string("\xF0\xFF\xFF\xFF", 4));
    // The size is 0x7FFFFFFF, an odd number, so adding the padding byte goes past the signed
    // 32-bit range. A chunk the reader does not need may run past the end without an error of its
    // own; what is reported is the missing fmt.
    const std::string hugeOtherChunk =
        std::string("RIFF\x10\0\0\0WAVEjunk\xFF\xFF\xFF\x7F", 20) + std::string(8, '\0');
    // The hour at 1 Hz needs just 3600 bytes of data, so a limit on file size alone would not
    // catch it. With 65535 channels the block size has wrapped as well, yet the reason must name
    // the channels, so that check has to come before the comparison of block sizes.
    const Case cases[] = {
        {"data claiming 4 GB", claims4GB, "truncated data chunk (8 of 4294967295 bytes)"},
        {"fmt claiming 4 GB", hugeFmt, "truncated fmt chunk"},
        {"another chunk claiming 2 GB", hugeOtherChunk, "no fmt chunk"},
        {"header only", MakeWav({.dataBytes = 0}).substr(0, 12), "no fmt chunk"},
        {"four bytes", "RIFF", "truncated RIFF header"},
        {"rate of 4 GHz", MakeWav({.rate = 4000000000u, .bits = 8, .dataBytes = 10}),
         "unsupported sample rate"},
        {"an hour at 1 Hz", MakeWav({.rate = 1, .bits = 8, .dataBytes = 3600}),
         "3600 seconds of sound, more than 300"},
        {"channels 65535", MakeWav({.channels = 65535, .dataBytes = 10}), "unsupported channel count"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::FromMemory(
            {reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()}, error))
            << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

// Two channels of 4 bytes make 8 bytes per frame, so 800 bytes are 100 frames.
TEST(WavFileTest, FormatFieldsAreRead) {
    std::istringstream in(MakeWav({.tag = 3, .channels = 2, .rate = 22050, .bits = 32, .dataBytes = 800}));
    std::string error;
    std::optional<WavFile> wav = WavFile::Parse(in, error);
    ASSERT_TRUE(wav.has_value()) << error;
    EXPECT_EQ(wav->encoding, WavFile::Encoding::Float);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 22050u);
    EXPECT_EQ(wav->bitsPerSample, 32);
    EXPECT_EQ(wav->dataBytes, 800u);
    EXPECT_EQ(wav->Frames(), 100u);
}

// --- clips from the content folder ---

TEST_F(AudioTest, ClipsLoadByPathWithTheirLengthFromTheFile) {
    struct Case {
        const char* path;
        const char* name;
        float length;
    };
    // The extension may be given or left out, a leading dot folder changes nothing, and the clip's
    // name is the bare file name without folder or extension. For tap both a WAV and an Ogg file
    // exist, and the half second shows that the WAV was taken.
    const Case cases[] = {
        {"audio/tap", "tap", 0.5f},       {"audio/pour", "pour", 0.25f},       {"audio/beep", "beep", 0.1f},
        {"audio/tap.wav", "tap", 0.5f},   {"audio/more/deep", "deep", 0.1f},  {"./audio/tap", "tap", 0.5f},
    };
    LogCapture log;
    for (const Case& c : cases) {
        std::shared_ptr<AudioClip> clip = m_context.Clips().Load(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_EQ(clip->Name(), c.name) << c.path;
        EXPECT_NEAR(clip->Length(), c.length, 1e-6) << c.path;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Cached: the same clip again.
    EXPECT_EQ(m_context.Clips().Load("audio/tap"), m_context.Clips().Load("audio/tap"));
}

TEST_F(AudioTest, ClipPathsThatLeaveTheContentFolderAreRefusedOnce) {
    // Refusal also covers a path such as audio/.. that merely climbs back to the content folder
    // itself.
    const char* refused[] = {"../audio/tap", "audio/../../audio/tap", "/tmp/tap", "audio/..", ".."};
    for (const char* path : refused) {
        // A capture for each path, so the count of one warning for two loads belongs to that path
        // alone.
        LogCapture log;
        EXPECT_EQ(m_context.Clips().Load(path), nullptr) << path;
        EXPECT_EQ(m_context.Clips().Load(path), nullptr) << path;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << path;
        EXPECT_TRUE(log.Contains(std::string("\"") + path + "\": refused")) << path;
    }
    LogCapture log;
    EXPECT_TRUE(m_context.Clips().LoadFolder("../audio").empty());
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(AudioTest, MissingClipIsReportedOncePerPath) {
    LogCapture log;
    // The two paths alternate, so remembering just the last failure would not be enough: that
    // would log ten warnings instead of two.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m_context.Clips().Load("audio/ghost"), nullptr);
        EXPECT_EQ(m_context.Clips().Load("audio/phantom"), nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.CountContaining("\"audio/ghost\""), 1);
    EXPECT_EQ(log.CountContaining("\"audio/phantom\""), 1);
    EXPECT_EQ(m_context.Clips().Load(""), nullptr);  // no clip asked for
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // A fresh cache reports again.
    m_context.Clips().Clear();
    EXPECT_EQ(m_context.Clips().Load("audio/ghost"), nullptr);
    EXPECT_EQ(log.CountContaining("\"audio/ghost\""), 2);
}

TEST_F(AudioTest, FolderGivesEveryClipDirectlyInItSortedByNameWavFirst) {
    LogCapture log;
    // The order is part of the result, and the index 2 used for tap below relies on it.
    std::vector<std::shared_ptr<AudioClip>> clips = m_context.Clips().LoadFolder("audio");
    std::vector<std::string> names;
    for (const auto& c : clips) names.push_back(c->Name());
    // broken.wav and chime.ogg cannot be read; tap.ogg loses to tap.wav without being read.
    EXPECT_EQ(names, (std::vector<std::string>{"beep", "pour", "tap"}));
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_NEAR(clips[2]->Length(), 0.5f, 1e-6);
    // One warning each for the two unreadable files. The text file, the clip in the subfolder and
    // the Ogg that loses to its WAV add none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.CountContaining("broken.wav: cannot load the audio clip (truncated data chunk"), 1);
    EXPECT_EQ(log.CountContaining("chime.ogg: cannot load the audio clip (not a readable Ogg Vorbis"), 1);
    EXPECT_FALSE(log.Contains("tap.ogg"));

    // One cache for both ways in; the bad files are not read again.
    EXPECT_EQ(m_context.Clips().Load("audio/tap"), clips[2]);
    // A trailing slash names the same folder. The failures are cached like the clips, so this
    // second listing and the direct load of the broken file leave the warning count as it was.
    EXPECT_EQ(m_context.Clips().LoadFolder("audio/").size(), 3u);
    EXPECT_EQ(m_context.Clips().Load("audio/broken"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);

    EXPECT_TRUE(m_context.Clips().LoadFolder("nowhere").empty());  // quietly
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(AudioTest, NewOutputOrContentFolderInvalidatesLoadedClips) {
    // Holding on to the old clip keeps its address occupied, so the later comparison of pointers
    // really tells a reload from a cache hit.
    std::shared_ptr<AudioClip> before = m_context.Clips().Load("audio/tap");
    ASSERT_NE(before, nullptr);
    unsigned long long generation = m_context.Audio().Generation();
    InstallSimulated(m_context);
    EXPECT_GT(m_context.Audio().Generation(), generation);
    std::shared_ptr<AudioClip> after = m_context.Clips().Load("audio/tap");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);

    // The root is now one folder deeper: the old path would mean audio inside audio and is
    // missing, while the bare name finds the file.
    m_context.Clips().SetContentFolder(kContent / "audio");
    EXPECT_EQ(m_context.Clips().Load("audio/tap"), nullptr);
    std::shared_ptr<AudioClip> tap = m_context.Clips().Load("tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_NE(tap, after);
}

// --- audio sources on scene objects ---

class AudioSourceTest : public AudioTest {
protected:
    // The base fixture comes first because it installs the output. The types must be registered
    // before a scene is loaded, as the scene file's objects carry behaviours that have to be
    // created by type.
    void SetUp() override {
        AudioTest::SetUp();
        Velmora::Platform::RegisterPlatformTypes(m_context.Types());
        ASSERT_TRUE(world.Scenes().SetContentFolder(kContent));
        m_context.Clips().SetContentFolder(kContent);
    }
    // Clips that cannot be loaded are not scene problems: the scene holds two such sources, and
    // they show up as warnings in the log while the list of problems stays empty. A failed ASSERT
    // in here leaves only this helper, not the test that called it.
    void Load() {
        ASSERT_TRUE(world.Scenes().LoadSceneNow("sources"));
        EXPECT_EQ(world.Scenes().TakeProblems(), std::vector<std::string>{});
    }
    // A missing object is recorded as a failure, and the first root stands in so that there is
    // something to return. That needs a scene with at least one root.
    SceneObject& Find(const char* path) {
        SceneObject* o = world.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : *world.Roots().front();
    }
    AudioSource& Source(const char* path) {
        AudioSource* s = Find(path).GetBehaviour<AudioSource>();
        EXPECT_NE(s, nullptr) << path;
        return *s;
    }

    // As a member of the derived fixture it is built after the context and destroyed before it.
    // Its destructor runs after TearDown, when another output is installed, so sources may then
    // still hold voice ids from the earlier one; unique ids keep these from hitting a newer voice.
    World world{m_context};
};

TEST_F(AudioSourceTest, SceneFileSourcesLoadTheirClipsAndPlayOnAwake) {
    LogCapture log;
    Load();
    EXPECT_TRUE(Source("Canvas/Tap").IsPlaying());
    EXPECT_TRUE(Source("Canvas/Shelf/Jar").IsPlaying());
    EXPECT_FALSE(Source("Canvas/Pour").IsPlaying());
    EXPECT_FALSE(Source("Canvas/Later").IsPlaying());
    ASSERT_NE(Source("Canvas/Pour").Clip(), nullptr);
    EXPECT_EQ(Source("Canvas/Pour").Clip()->Name(), "pour");
    EXPECT_TRUE(Source("Canvas/Pour").Loop());
    EXPECT_FLOAT_EQ(Source("Canvas/Pour").Volume(), 1.0f);  // 2.5 in the file
    EXPECT_EQ(Source("Canvas/Later").Clip(), nullptr);      // not awake yet
    EXPECT_EQ(Source("Canvas/Ghost").Clip(), nullptr);
    // One warning for the missing file and one for the path that leaves the content folder; the
    // sources that load add none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(log.CountContaining("\"audio/ghost\""), 1);
    EXPECT_EQ(log.CountContaining("\"../audio/tap\": refused"), 1);
    EXPECT_EQ(CountEvents(m_context, Kind::Play), 2);

    // The first enable plays it, later ones do not.
    Find("Canvas/Later").SetActive(true);
    EXPECT_TRUE(Source("Canvas/Later").IsPlaying());
    // Deactivating stops the voice. Activating again must leave it silent, as the start on awake
    // is used up, which the single Play event for its clip confirms.
    Find("Canvas/Later").SetActive(false);
    Find("Canvas/Later").SetActive(true);
    EXPECT_FALSE(Source("Canvas/Later").IsPlaying());
    EXPECT_EQ(CountEvents(m_context, Kind::Play, "beep"), 1);
}

// The failure is remembered by the cache for the path and not by the source. Repeated Play calls,
// passing frames and a copied source therefore all share the one report.
TEST_F(AudioSourceTest, MissingClipPlaysNothingAndIsReportedOnce) {
    LogCapture log;
    Load();
    AudioSource& ghost = Source("Canvas/Ghost");
    for (int i = 0; i < 10; ++i) {
        ghost.Play();
        world.Step(1.0f / 60);
    }
    EXPECT_FALSE(ghost.IsPlaying());
    EXPECT_EQ(log.CountContaining("audio/ghost"), 1);
    // Another source of the same missing clip is not reported again either.
    SceneObject* copy = world.Instantiate(Find("Canvas/Ghost"), &Find("Canvas"));
    copy->GetBehaviour<AudioSource>()->Play();
    EXPECT_EQ(log.CountContaining("audio/ghost"), 1);
    EXPECT_EQ(CountEvents(m_context, Kind::Play), 2);  // only the two that play on awake
}

TEST_F(AudioSourceTest, VoiceStopsWhenTheSourceOrItsObjectGoesAway) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each finds its
        // target through the world it is given.
        void (*act)(World&);
    };
    const Case cases[] = {
        {"source disabled",
         [](World& w) { w.FindByPath("Canvas/Pour")->GetBehaviour<AudioSource>()->SetEnabled(false); }},
        {"object deactivated", [](World& w) { w.FindByPath("Canvas/Pour")->SetActive(false); }},
        {"parent deactivated", [](World& w) { w.FindByPath("Canvas")->SetActive(false); }},
        {"object destroyed", [](World& w) { w.FindByPath("Canvas/Pour")->Destroy(); }},
        {"source destroyed",
         [](World& w) { w.FindByPath("Canvas/Pour")->GetBehaviour<AudioSource>()->Destroy(); }},
        {"parent destroyed", [](World& w) { w.FindByPath("Canvas")->Destroy(); }},
        {"scene cleared", [](World& w) { w.DestroySceneObjects(); }},
    };
    for (const Case& c : cases) {
        // Each case damages the scene, so it is loaded again before the next one.
        Load();
        AudioSource& pour = Source("Canvas/Pour");
        pour.Play();
        ASSERT_TRUE(pour.IsPlaying()) << c.name;
        // The newest event is the Play just made. The id is copied because the source itself may
        // be destroyed by the action, and the pour reference must not be used after that.
        AudioOutput::VoiceId voice = output->Events().back().voice;
        output->ClearEvents();
        c.act(world);
        world.Step(1.0f / 60);  // destruction waits for the end of the frame
        EXPECT_FALSE(output->IsPlaying(voice)) << c.name;
        // Others may stop with it; this voice stops once, by a stop and not by an end.
        int stops = 0;
        for (const AudioOutput::Event& e : output->Events()) {
            if (e.voice != voice) continue;
            // The clip loops, so it cannot run out by itself in the single frame stepped; an End
            // here would mean that the voice was lost rather than stopped.
            EXPECT_EQ(e.kind, Kind::Stop) << c.name;
            EXPECT_EQ(e.clip, "pour") << c.name;
            ++stops;
        }
        EXPECT_EQ(stops, 1) << c.name;
    }
}

TEST_F(AudioSourceTest, TearingDownTheWorldStopsItsVoices) {
    AudioOutput::VoiceId voice = 0;
    {
        // The inner scope makes the world's destructor run while the output is still there to be
        // asked. No step follows, so teardown itself has to stop the voice and cannot leave it to
        // the end of a frame.
        World other{m_context};
        AudioSource* source = other.CreateObject("Speaker")->AddBehaviour<AudioSource>();
        source->SetClip(std::make_shared<AudioClip>("pour", 1.0f));
        source->SetLoop(true);
        source->Play();
        voice = output->Events().back().voice;
        ASSERT_TRUE(output->IsPlaying(voice));
    }
    EXPECT_FALSE(output->IsPlaying(voice));
    EXPECT_EQ(output->PlayingCount(), 0u);
}

// The clip lasts 30 frames of 1/60 s. The restart after 20 must count its length from the
// beginning, so the voice still sounds 29 frames later and ends with the next.
TEST_F(AudioSourceTest, PlayRestartsAndInactiveSourcesStaySilent) {
    SceneObject* speaker = world.CreateObject("Speaker");
    AudioSource* source = speaker->AddBehaviour<AudioSource>();
    source->Play();  // no clip: nothing
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(std::make_shared<AudioClip>("tap", 0.5f));
    source->Play();
    AudioOutput::VoiceId first = output->Events().back().voice;
    Advance(m_context, 20, 1.0f / 60);
    source->Play();
    AudioOutput::VoiceId second = output->Events().back().voice;
    EXPECT_NE(second, first);
    EXPECT_FALSE(output->IsPlaying(first));
    // The restart stops the old voice instead of letting both sound, which costs one Stop event.
    EXPECT_EQ(CountEvents(m_context, Kind::Stop), 1);
    Advance(m_context, 29, 1.0f / 60);  // 49 frames since the first start, 29 since the restart
    EXPECT_TRUE(source->IsPlaying());
    Advance(m_context, 1, 1.0f / 60);
    EXPECT_FALSE(source->IsPlaying());

    // A new clip silences the old one.
    source->SetLoop(true);
    source->Play();
    source->SetClip(std::make_shared<AudioClip>("pour", 0.25f));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(output->PlayingCount(), 0u);

    // Two separate reasons for silence are tried: first a disabled source on an active object,
    // then an enabled source on an inactive one. Enabling the source must not make up for the
    // inactive object.
    source->SetEnabled(false);
    source->Play();
    speaker->SetActive(false);
    source->SetEnabled(true);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(output->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, SourceReloadsItsClipForANewOutput) {
    Load();
    AudioSource& pour = Source("Canvas/Pour");
    // Kept so that the old clip stays alive and the new one cannot appear at the same address.
    std::shared_ptr<AudioClip> before = pour.Clip();
    // The pointer is assigned again because the context has replaced the output it referred to.
    // The source still holds a clip of the old output and must notice that by itself when Play is
    // called.
    output = &InstallSimulated(m_context);
    pour.Play();
    EXPECT_TRUE(pour.IsPlaying());
    ASSERT_NE(pour.Clip(), nullptr);
    EXPECT_NE(pour.Clip(), before);
    EXPECT_EQ(pour.Clip()->Name(), "pour");
}

// --- the sound card ---

// Sets an environment variable for one test and restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied into a string before the variable is changed, since the pointer
        // from getenv may no longer be valid after setenv.
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    // A variable that was not set is removed again rather than left empty; the optional keeps
    // these two states apart.
    ~ScopedEnv() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(AudioTest, NoDeviceFallsBackToSilenceWithOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    // A false result still leaves a usable output installed, the simulated one, which the rest of
    // the test plays through.
    EXPECT_FALSE(m_context.InstallAudioDevice());
    EXPECT_FALSE(m_context.Audio().IsDevice());
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    for (const LogCapture::Line& line : log.Lines()) {
        if (line.level != LogLevel::Warning) continue;
        // Finding the text at position 0 means that the line starts with it.
        EXPECT_EQ(line.text.rfind("no audio device: running silent (", 0), 0u) << line.text;
        // Longer than the same text with empty parentheses, so some reason must stand between
        // them, whatever SDL calls it on this machine.
        EXPECT_GT(line.text.size(), std::string_view("no audio device: running silent ()").size())
            << line.text;
        EXPECT_EQ(line.text.back(), ')') << line.text;
    }
    // Still a working simulated output.
    std::shared_ptr<AudioClip> tap = m_context.Clips().Load("audio/tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_NE(m_context.Audio().Play(*tap, 1.0f, false), 0u);
}

TEST_F(AudioTest, MixerPlaysThroughTheDummyDriver) {
    // Must be in place before the device is opened, because SDL picks its driver from the
    // environment at that point.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // Loaded while the simulated output is still installed, and held until the end to show that
    // the mixer refuses a clip it did not decode.
    std::shared_ptr<AudioClip> simulatedClip = m_context.Clips().Load("audio/tap");
    {
        // This capture has its own scope, so messages from opening the device do not count in the
        // log checked below.
        LogCapture log;
        if (!m_context.InstallAudioDevice())
            GTEST_SKIP() << "SDL's dummy audio driver does not open here"
                         << (log.Lines().empty() ? std::string() : ": " + log.Lines().back().text);
    }
    AudioOutput& mixer = m_context.Audio();
    ASSERT_TRUE(mixer.IsDevice());
    EXPECT_TRUE(m_context.InstallAudioDevice());  // already open
    // Asking again for an open device must keep the same output object; a new one would cut off
    // its voices and make its clips stale.
    EXPECT_EQ(&m_context.Audio(), &mixer);

    LogCapture log;
    std::shared_ptr<AudioClip> tap = m_context.Clips().Load("audio/tap");
    std::shared_ptr<AudioClip> pour = m_context.Clips().Load("audio/pour");
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(pour, nullptr);
    EXPECT_NE(tap, simulatedClip);
    // Resampled to the device rate: within a few output frames of the file's length.
    EXPECT_NEAR(tap->Length(), 0.5f, 1e-3);
    EXPECT_NEAR(pour->Length(), 0.25f, 1e-3);
    EXPECT_EQ(m_context.Clips().Load("audio/broken"), nullptr);
    EXPECT_EQ(log.CountContaining("broken.wav: cannot load the audio clip"), 1);

    // Looping voices: nothing here depends on how fast the device runs.
    AudioOutput::VoiceId first = mixer.Play(*tap, 2.0f, true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(mixer.IsPlaying(first));
    // A volume of -1 asks the mixer for the current value without changing it. Channel 0 is the
    // first one handed out, and the requested 2.0 has been clamped to full volume.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    mixer.SetVolume(first, 0.5f);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    mixer.Stop(first);
    EXPECT_FALSE(mixer.IsPlaying(first));
    AudioOutput::VoiceId second = mixer.Play(*pour, 1.0f, true);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    mixer.Stop(first);  // the channel is the second's now
    mixer.SetVolume(first, 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(second));
    // The stale id was given volume 0 just above; full volume on the shared channel shows that
    // this did not reach the second voice.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);

    // A channel that falls silent by itself is an end, noticed at the next frame.
    Mix_HaltChannel(-1);
    EXPECT_FALSE(mixer.IsPlaying(second));
    // The output logs the End here, while time advances, and not at the moment the channel falls
    // silent.
    mixer.AdvanceTime(1.0f / 60);
    // The exact list also shows what left no event: the Stop and the change of volume that used
    // the old id.
    const Kind kinds[] = {Kind::Play, Kind::Volume, Kind::Stop, Kind::Play, Kind::End};
    ASSERT_EQ(mixer.Events().size(), std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(mixer.Events()[i].kind, kinds[i]) << i;
    EXPECT_FLOAT_EQ(mixer.Events()[0].volume, 1.0f);
    EXPECT_EQ(mixer.Events()[4].voice, second);
    // Event times follow the time passed to AdvanceTime, here a single frame, and not the device's
    // own clock.
    EXPECT_NEAR(mixer.Events()[4].time, 1.0 / 60, 1e-6);

    // A clip decoded by the simulated output has no samples for the device.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mixer.Play(*simulatedClip, 1.0f, false), 0u);
    // Three refused plays and a single report: the warning is given once for the clip and not once
    // per attempt.
    EXPECT_EQ(log.CountContaining("audio clip tap was not loaded through the sound card"), 1);

    // Every voice stops with the device.
    AudioOutput::VoiceId third = mixer.Play(*tap, 1.0f, true);
    ASSERT_NE(third, 0u);
    // This replaces the device output, so the mixer reference must not be used from here on. The
    // id is put to the new output, which must not know it.
    InstallSimulated(m_context);
    EXPECT_FALSE(m_context.Audio().IsPlaying(third));
}

// What can lie where a clip should be, in a content folder of its own: each gives one
// warning naming the file and what is wrong, and silence; nothing blocks on a FIFO, nothing is
// read through a link out of the folder, nothing of an oversized file is read at all.
class AudioUnreadableClipTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The process id keeps test runs that go on at the same time out of each other's folders.
        m_dir = std::filesystem::temp_directory_path() / ("velmora-clips-" + std::to_string(::getpid()));
        // A sibling whose full path begins with the content folder's path. A check that merely
        // compares the start of the strings would take it for a place inside.
        m_outside = m_dir.string() + "-outside";
        // A folder that carries a clip's extension; the call creates its parents too.
        std::filesystem::create_directories(m_dir / "audio" / "folder.wav");
        std::filesystem::create_directories(m_outside);
        // Opening a FIFO for reading normally waits for a writer, and there is none here. Code
        // that opens before it checks the file type would hang the test instead of failing it.
        ASSERT_EQ(::mkfifo((m_dir / "audio" / "fifo.wav").c_str(), 0600), 0);
        std::filesystem::copy_file(kContent / "audio" / "tap.wav", m_outside / "secret.wav");
        std::filesystem::create_symlink(m_outside / "secret.wav", m_dir / "audio" / "link_out.wav");
        // The target is never created, so the link exists while the file behind it does not.
        std::filesystem::create_symlink(m_dir / "audio" / "nothing.wav", m_dir / "audio" / "dangling.wav");
        std::filesystem::copy_file(kContent / "audio" / "tap.wav", m_dir / "audio" / "huge.wav");
        // One byte over the limit. The header in front is still that of a good clip, so the size
        // alone has to cause the refusal.
        std::filesystem::resize_file(m_dir / "audio" / "huge.wav", WavFile::kMaxFileBytes + 1);
        // The one readable clip, so that the listing can be seen to work and not just to come back
        // empty.
        std::filesystem::copy_file(kContent / "audio" / "tap.wav", m_dir / "audio" / "good.wav");
        m_context.Clips().SetContentFolder(m_dir);
    }
    void TearDown() override {
        // With an error code the removal does not throw, so the base cleanup below runs even when
        // something cannot be deleted.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        std::filesystem::remove_all(m_outside, ec);
        AudioTest::TearDown();
    }

    // Works on whichever output is installed, so the simulated one and the sound card are held to
    // the same answers. The order matters: the loads by path come first and fill the cache with
    // failures, which is why the listing after them may log nothing until the cache is cleared.
    void ExpectEachRefusedOnce() {
        struct Case {
            const char* clip;
            const char* reason;
        } cases[] = {
            {"audio/folder", "folder.wav: cannot load the audio clip (a folder, not a file)"},
            {"audio/fifo", "fifo.wav: cannot load the audio clip (not a regular file)"},
            {"audio/link_out", "link_out.wav: cannot load the audio clip (leads outside the content folder)"},
            {"audio/dangling", "dangling.wav: cannot load the audio clip (file not found)"},
            {"audio/huge", "huge.wav: cannot load the audio clip (larger than 67108864 bytes"},
        };
        for (const Case& c : cases) {
            LogCapture log;
            EXPECT_EQ(m_context.Clips().Load(c.clip), nullptr) << c.clip;
            EXPECT_EQ(m_context.Clips().Load(c.clip), nullptr) << c.clip;
            EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.clip;
            EXPECT_EQ(log.CountContaining(c.reason), 1) << c.clip;
        }
        // The output itself, asked for a FIFO or a folder directly, neither blocks nor reads.
        for (const char* name : {"fifo.wav", "folder.wav"}) {
            LogCapture log;
            // This call goes past the clip cache and its checks, so the output needs its own check
            // of the file type.
            EXPECT_EQ(m_context.Audio().LoadClip(m_dir / "audio" / name, "direct"), nullptr) << name;
            EXPECT_EQ(log.Count(LogLevel::Warning), 1) << name;
        }
        // The folder's listing holds only the clips that are files and can be read; those
        // refused above are not read again.
        LogCapture log;
        std::vector<std::string> names;
        for (const auto& clip : m_context.Clips().LoadFolder("audio")) names.push_back(clip->Name());
        EXPECT_EQ(names, (std::vector<std::string>{"good"}));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        // A fresh cache meets them in the listing first: the same refusals, once each.
        m_context.Clips().Clear();
        EXPECT_EQ(m_context.Clips().LoadFolder("audio").size(), 1u);
        // Only two of the five are reported here. The folder, the FIFO and the dangling link are
        // no files to a listing and are passed over in silence, while the outward link and the
        // oversized file look like clips until they are opened.
        EXPECT_EQ(log.Count(LogLevel::Warning), 2);
        EXPECT_EQ(log.CountContaining("link_out.wav: cannot load the audio clip (leads outside"), 1);
        EXPECT_EQ(log.CountContaining("huge.wav: cannot load the audio clip (larger than"), 1);
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_outside;
};

TEST_F(AudioUnreadableClipTest, SimulatedOutputRefusesWhatIsNotAClipFileInsideTheContent) {
    ExpectEachRefusedOnce();
}

// The device is installed after the folder has been prepared; the cache must then answer for the
// new output with the same reasons.
TEST_F(AudioUnreadableClipTest, SoundCardRefusesWhatIsNotAClipFileInsideTheContent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    {
        LogCapture log;
        // Skipping leaves the test body, but TearDown still runs and removes the folders.
        if (!m_context.InstallAudioDevice()) GTEST_SKIP() << "SDL's dummy audio driver does not open here";
    }
    ASSERT_TRUE(m_context.Audio().IsDevice());
    ExpectEachRefusedOnce();
}

// The game run with sound on a machine where the device cannot open: SDL's ALSA backend is
// asked for a device that exists nowhere, so this holds with a sound card too. Only our own
// warning may tell the player's terminal about it, not alsa-lib's lines.
TEST(AudioDeviceOutputTest, AGameWithoutASoundCardSaysSoInOneLineOfItsOwn) {
    // A data folder of its own for each process keeps the run away from other runs and from a
    // player's saved data.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("velmora-nosound-" + std::to_string(::getpid()));
    // The two variables are set in the command itself, so they apply to the child process and
    // leave the environment of the test alone.
    const std::string command = "SDL_AUDIODRIVER=alsa AUDIODEV=velmora_no_such_pcm " +
                                std::string(VELMORA_TREATWORKS_BIN) + " --headless --audio --content " +
                                VELMORA_CONTENT_DIR + " --scene demo --frames 2 --data-dir " + data.string();
    const Velmora::Testing::CommandRun run = Velmora::Testing::RunCommand(command);
    const std::string& output = run.output;
    // Removed before the first assertion, so a failed run leaves no folder behind.
    std::filesystem::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << output;

    int ours = 0, alsa = 0;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Our warning must begin the line, while the library's text is looked for anywhere in it,
        // as it may follow other output.
        if (line.rfind("[warning] no audio device: running silent (", 0) == 0) ++ours;
        if (line.find("ALSA lib") != std::string::npos) ++alsa;
    }
    EXPECT_EQ(ours, 1) << output;
    EXPECT_EQ(alsa, 0) << output;
}

}  // namespace
}  // namespace Velmora::Platform
