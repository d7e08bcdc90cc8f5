/*
 * Checks the sound-recipe tool from text to file. A recipe is parsed into tracks of timed sounds,
 * mixed and scaled into 16-bit samples, measured, and encoded as a WAV file. The tests follow the
 * same path: first the parser and its fault messages, then note names and envelopes, then rendered
 * audio judged by its levels, pitch and loop point, then the file writer and the command line.
 * Expected values are mostly worked out by hand from the recipe text, so a changed default in the
 * parser shows up here as a wrong length or time. The last suite runs the recipes in content/audio
 * through the same steps and shares its parsed recipes and rendered clips through static members.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sfxsynth/Envelope.h"
#include "sfxsynth/NotePitch.h"
#include "sfxsynth/Recipe.h"
#include "sfxsynth/RecipeParser.h"
#include "sfxsynth/SfxsynthTool.h"
#include "sfxsynth/SoundStats.h"
#include "sfxsynth/Synthesizer.h"
#include "sfxsynth/WavFile.h"
#include "support/FileText.h"

namespace Oakhaven::Sfxsynth {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = Recipe::kSampleRate;
// One more than the largest positive 16-bit sample. Levels are fractions of this, so a sample of
// 1638 counts as about 0.05.
constexpr double kFullScale = 32768.0;

// For recipes that are expected to parse. The fault is dereferenced only when the check fails,
// because gtest evaluates the streamed message on failure alone. EXPECT is used since ASSERT
// cannot leave a function that returns a value; after a failure the caller goes on with whatever
// Parse left in the recipe.
Recipe ParseOrFail(std::string_view text) {
    Recipe r;
    const std::optional<RecipeError> fault = RecipeParser::Parse(text, r);
    EXPECT_FALSE(fault) << "line " << fault->line << ": " << fault->reason << "\n" << text;
    return r;
}

// Amplitude ratio to decibels: 0.5 gives about -6.02, and 1 gives 0. A ratio of 0 gives minus
// infinity.
double Db(double ratio) {
    return 20 * std::log10(ratio);
}

// A scratch folder of this test's own, since CTest runs tests side by side.
fs::path ScratchDir() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("sfxsynth_") + info->test_suite_name() + "_" + info->name();
    // Parameterised tests have '/' in their names, which would otherwise turn into nested folders.
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path dir = fs::temp_directory_path() / name;
    // The name is the same on each run, so a run that stopped at a failed ASSERT before its own
    // clean-up leaves a folder behind. Clearing it first keeps old files from deciding the checks
    // that a file does not exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

using Velmora::Testing::ReadText;

// Binary mode keeps "\n" as one byte on all platforms, so a later byte-for-byte comparison holds.
// The stream closes on return, which puts the text on disk before the tool reads it.
void WriteText(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// ---------------------------------------------------------------- recipe parsing

struct FaultCase {
    // Names the case in failure messages; it is not compared with anything.
    const char* what;
    const char* text;
    // Counted from 1. It is the line to which the fault is pinned, which need not be the last line
    // read.
    int line;
    const char* reason;  // expected to appear in the message
};

const FaultCase kFaults[] = {
    {"unknown keyword", "track a\nwav sine\ntone C4 0.1\n", 2, "unknown keyword 'wav'"},
    {"bad number", "track a\ngain loud\ntone C4 0.1\n", 2, "bad number 'loud'"},
    {"number with trailing text", "track a\nadsr 0.01 0.1 0.5x 0.1\ntone C4 0.1\n", 2, "bad number '0.5x'"},
    {"infinite number", "track a\ngain inf\ntone C4 0.1\n", 2, "bad number 'inf'"},
    {"bad whole number", "tempo 120\nbars 2.5\n", 2, "bad whole number '2.5'"},
    {"value out of range", "track a\nadsr 0.01 0.1 1.5 0.1\ntone C4 0.1\n", 2,
     "sustain 1.5 out of range (0 to 1)"},
    {"note above the range", "tempo 120\ntrack a\nseq C4 C9\n", 3, "note out of range 'C9' (C0 to B8)"},
    {"note below the range", "track a\ntone Cb0 0.1\n", 2, "note out of range 'Cb0'"},
    {"not a note", "track a\ntone H4 0.1\n", 2, "bad pitch 'H4'"},
    {"frequency out of range", "track a\ntone 30000 0.1\n", 2,
     "frequency 30000 out of range (20 to 12000 Hz)"},
    {"bad note in a chord", "tempo 120\ntrack a\nseq C4+X4:2\n", 3, "bad pitch 'X4'"},
    {"chord with an empty note", "tempo 120\ntrack a\nseq C4++E4\n", 3, "empty note in the chord 'C4++E4'"},
    {"bad note length", "tempo 120\ntrack a\nseq C4:0\n", 3, "note length 0 out of range"},
    {"sequence without a tempo", "track a\nwave triangle\nseq C4 E4\n", 3, "a sequence needs a tempo"},
    {"bars without a tempo", "bars 8\n", 1, "'bars' needs a tempo"},
    {"length and bars", "tempo 120\nlength 2\nbars 1\n", 3, "use either 'length' or 'bars'"},
    {"track setting before a track", "peak -6\nwave sine\n", 2, "'wave' belongs inside a track"},
    {"clip setting inside a track", "track a\ntone C4 0.1\ntempo 100\n", 3,
     "'tempo' belongs before the first track"},
    {"too few values", "track a\nadsr 0.1 0.1 0.5\ntone C4 0.1\n", 2, "wrong number of values for 'adsr'"},
    {"too many values", "track a\ngain 1 2\ntone C4 0.1\n", 2, "wrong number of values for 'gain'"},
    {"tone with half a start", "track a\ntone C4 0.1 at\n", 2, "wrong number of values for 'tone'"},
    {"tone without 'at'", "track a\ntone C4 0.1 from 0.2\n", 2, "expected 'at' before the start time"},
    {"unknown wave", "track a\nwave sqare\ntone C4 0.1\n", 2, "unknown wave 'sqare'"},
    {"misplaced bar line", "tempo 120\ntrack a\nseq C4:3 |\n", 3,
     "bar line after 3 beats is not on a bar boundary"},
    {"sequence longer than the loop", "tempo 120\nbars 1\nloop\ntrack a\nseq C4:2\nseq D4:2 E4\n", 6,
     "sequence runs past the end of the loop (5 beats of 4)"},
    {"repeat past the loop", "tempo 120\nbars 2\nloop\ntrack a\nseq C4:4\nrepeat 3\n", 6,
     "sequence runs past the end of the loop (12 beats of 8)"},
    // Nested repeats multiply: a few more would take gigabytes before any length is judged.
    {"repeats making too many sounds", "tempo 280\ntrack a\nseq C4 D4 E4 F4\nrepeat 32\nrepeat 32\nrepeat 32\n", 6,
     "the repeats would make 131072 sounds in this track, more than 20000"},
    {"repeat with nothing to repeat", "track a\ntone C4 0.1\nrepeat 2\n", 3, "nothing to repeat"},
    {"loop without a length", "loop\ntrack a\ntone C4 0.1\n", 1, "a loop needs its length"},
    {"drone outside a loop", "track a\nwave noise\ndrone -\n", 3, "'drone' needs a loop clip"},
    {"crossfade longer than half the loop", "length 1\nloop\ntrack a\ndrone C3 0.6\n", 4,
     "longer than half the loop"},
    {"track with nothing to play", "track a\nwave sine\ntrack b\ntone C4 0.1\n", 1,
     "track 'a' has nothing to play"},
    {"last track with nothing to play", "track a\ntone C4 0.1\ntrack b\n", 3,
     "track 'b' has nothing to play"},
    {"duplicate track", "track a\ntone C4 0.1\ntrack a\n", 3, "track 'a' already exists"},
    {"no tracks", "peak -6\n# nothing else\n", 2, "the recipe has no tracks"},
    {"empty recipe", "", 1, "the recipe has no tracks"},
    // The release is set after the tone, and still counts: settings belong to the whole track.
    {"sound past the clip length", "length 0.2\ntrack a\ntone C4 0.15\nadsr 0.01 0.01 1 0.1\n", 3,
     "sound runs past the clip length"},
    {"sound after the end of a loop", "length 1\nloop\ntrack a\ntone C4 0.1 at 1\n", 4,
     "after the end of the loop"},
    {"pitchless sine", "track a\ntone - 0.1\n", 2, "only a noise track plays without a pitch"},
    {"scatter without a clip length", "track a\nscatter 3 C4 C5 0.1\n", 2, "scatter needs the clip length"},
    {"scatter range upside down", "length 1\ntrack a\nscatter 3 C5 C4 0.1\n", 3,
     "lowest pitch 'C5' is above"},
    {"scatter that cannot fit", "length 0.1\ntrack a\nscatter 3 C4 C5 0.2\n", 3, "do not fit in the clip"},
    {"clip longer than a minute", "track a\ntone C4 50 at 30\n", 2, "longer than 60 s"},
};

TEST(RecipeParserTest, ReportsEachFaultAtItsLine) {
    for (const FaultCase& c : kFaults) {
        Recipe r;
        const std::optional<RecipeError> fault = RecipeParser::Parse(c.text, r);
        // Has to be an ASSERT: the next lines dereference the fault, which is empty when the
        // recipe was accepted.
        ASSERT_TRUE(fault) << c.what;
        EXPECT_EQ(fault->line, c.line) << c.what << ": " << fault->reason;
        // Looks for a part of the message, so a table entry may leave out the tail, such as the
        // range that follows 'Cb0'.
        EXPECT_NE(fault->reason.find(c.reason), std::string::npos)
            << c.what << ": got \"" << fault->reason << "\", wanted \"" << c.reason << "\"";
    }
}

// The limit on sounds in a track holds for scatter as well as for repeat, and it adds up over
// several scatter lines: no single line here comes near it.
TEST(RecipeParserTest, ScattersMayNotMakeMoreSoundsThanATrackPlays) {
    std::string text = "length 2\ntrack a\n";
    for (int i = 0; i < 41; ++i) text += "scatter 500 C4 C5 0.01\n";  // 20,500 sounds
    Recipe r;
    const std::optional<RecipeError> fault = RecipeParser::Parse(text, r);
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->reason.find("more than 20000 sounds in this track"), std::string::npos) << fault->reason;
    // One scatter fewer fits.
    text.resize(text.size() - std::string("scatter 500 C4 C5 0.01\n").size());
    // 40 lines of 500 make exactly 20,000 sounds, so the limit itself is still allowed and only
    // more than that is refused.
    Recipe fits;
    EXPECT_FALSE(RecipeParser::Parse(text, fits));
}

TEST(RecipeParserTest, LineNumbersCountCommentsBlankLinesAndWindowsLineEnds) {
    Recipe r;
    const std::optional<RecipeError> fault =
        RecipeParser::Parse("# heading\r\n\r\ntrack a   # the only one\r\n\ttone C4 0.1\r\nbogus 1\r\n", r);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->line, 5);
    EXPECT_EQ(fault->reason, "unknown keyword 'bogus'");
}

// A '#' opens a comment only at the start of a word. The first one here sits inside F#4 and makes
// the note sharp, the next starts a word and ends the line, and the last hides a whole second
// tone, so one sound is left.
TEST(RecipeParserTest, ASharpInsideAWordIsANoteNotAComment) {
    const Recipe r = ParseOrFail("track a\ntone F#4 0.1 #F#4 here is a comment\n#tone C4 1\n");
    ASSERT_EQ(r.tracks.size(), 1u);
    ASSERT_EQ(r.tracks[0].sounds.size(), 1u);
    EXPECT_NEAR(r.tracks[0].sounds[0].frequency, 369.994, 0.01);
}

// Gives each setting a value of its own, so that two settings stored in each other's place would
// show. Values that are only copied are compared as equal doubles, those that are calculated with
// a small tolerance.
TEST(RecipeParserTest, ReadsClipAndTrackSettings) {
    const Recipe r = ParseOrFail(
        "peak -12\ntempo 110\nbars 8\nloop\nseed 42\n"
        "track bass\nwave triangle\ngain 0.5\nadsr 0.01 0.2 0.6 0.3\npitch -12 0.1\nvibrato 5 0.2\n"
        "tremolo 3 0.4\nlowpass 800 1600\nhighpass 50\nresonance 2\nwobble 0.5 0.25\ngate 0.5\nseq C3:32\n");
    EXPECT_DOUBLE_EQ(r.peakDb, -12);
    EXPECT_DOUBLE_EQ(r.tempo, 110);
    EXPECT_EQ(r.bars, 8);
    // Bars have four beats: 8 bars are 32 beats, and at 110 beats a minute that is about 17.45 s.
    // The C3:32 note below therefore fills the loop exactly and is not refused for running past
    // its end.
    EXPECT_NEAR(r.length, 8 * 4 * 60.0 / 110, 1e-9);
    EXPECT_TRUE(r.loop);
    EXPECT_EQ(r.seed, 42u);
    ASSERT_EQ(r.tracks.size(), 1u);
    const Recipe::Track& t = r.tracks[0];
    EXPECT_EQ(t.name, "bass");
    // The track remembers the line of its "track" keyword, after the five clip settings; faults
    // about the whole track need it.
    EXPECT_EQ(t.line, 6);
    EXPECT_EQ(t.wave, Wave::Triangle);
    EXPECT_DOUBLE_EQ(t.gain, 0.5);
    EXPECT_DOUBLE_EQ(t.attack, 0.01);
    EXPECT_DOUBLE_EQ(t.decay, 0.2);
    EXPECT_DOUBLE_EQ(t.sustain, 0.6);
    EXPECT_DOUBLE_EQ(t.release, 0.3);
    EXPECT_DOUBLE_EQ(t.pitchOffset, -12);
    EXPECT_DOUBLE_EQ(t.pitchTime, 0.1);
    EXPECT_DOUBLE_EQ(t.vibratoRate, 5);
    EXPECT_DOUBLE_EQ(t.vibratoDepth, 0.2);
    EXPECT_DOUBLE_EQ(t.tremoloRate, 3);
    EXPECT_DOUBLE_EQ(t.tremoloDepth, 0.4);
    EXPECT_DOUBLE_EQ(t.lowpassFrom, 800);
    EXPECT_DOUBLE_EQ(t.lowpassTo, 1600);
    EXPECT_DOUBLE_EQ(t.highpassFrom, 50);
    // A filter given one frequency stays there: the end of the sweep takes the value of its start.
    // The lowpass above has two values and moves from 800 to 1600.
    EXPECT_DOUBLE_EQ(t.highpassTo, 50);
    EXPECT_DOUBLE_EQ(t.resonance, 2);
    EXPECT_DOUBLE_EQ(t.wobbleRate, 0.5);
    EXPECT_DOUBLE_EQ(t.wobbleDepth, 0.25);
    ASSERT_EQ(t.sounds.size(), 1u);
    EXPECT_NEAR(t.sounds[0].gate, 32 * 60.0 / 110 * 0.5, 1e-9);  // gate applies though written before seq
}

// Checks how beats turn into seconds. C4 lasts one beat, the rest three, so the chord starts at
// beat 4, which is 2.0 s and also where the bar line is allowed. Gate 0.5 sounds half of each
// note: the two-beat chord lasts 1 s and sounds for 0.5 s. The notes of a chord become separate
// sounds with the same start.
TEST(RecipeParserTest, SequencesBecomeSoundsInSeconds) {
    // 120 bpm: half a second a beat.
    const Recipe r =
        ParseOrFail("tempo 120\ntrack a\ngate 0.5\nseq C4 -:3 | E4+G4:2 A4:0.5\nseq B4\nrepeat 2\n");
    ASSERT_EQ(r.tracks.size(), 1u);
    const std::vector<Recipe::Sound>& s = r.tracks[0].sounds;
    struct Expected {
        double start, gate, hz;
        int line;
    };
    // The first pass ends at 7.5 beats, or 3.75 s, so the second pass is the first one shifted by
    // 3.75. "repeat 2" means two passes in all, and it covers both seq lines. Repeated sounds keep
    // the line of the seq they came from, 4 or 5, and not that of the repeat.
    const Expected kWant[] = {
        {0.0, 0.25, 261.626, 4},  {2.0, 0.5, 329.628, 4},   {2.0, 0.5, 391.995, 4},  {3.0, 0.125, 440.0, 4},
        {3.25, 0.25, 493.883, 5}, {3.75, 0.25, 261.626, 4}, {5.75, 0.5, 329.628, 4}, {5.75, 0.5, 391.995, 4},
        {6.75, 0.125, 440.0, 4},  {7.0, 0.25, 493.883, 5},
    };
    // Stops here on a different count, since the loop below indexes both lists by the same number.
    ASSERT_EQ(s.size(), std::size(kWant));
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_NEAR(s[i].start, kWant[i].start, 1e-9) << i;
        EXPECT_NEAR(s[i].gate, kWant[i].gate, 1e-9) << i;
        EXPECT_NEAR(s[i].frequency, kWant[i].hz, 1e-3) << i;
        EXPECT_EQ(s[i].line, kWant[i].line) << i;
    }
    // A one-shot without a length lasts until its last sound has faded.
    EXPECT_NEAR(r.length, 7.25 + 0.05, 1e-9);
}

// Sounds stay in the order of the recipe and are not sorted by time: the first starts at 0.3, the
// second, which has no "at", at 0.
TEST(RecipeParserTest, TonesKeepTheirStartAndNoiseMayGoWithoutPitch) {
    const Recipe r = ParseOrFail("track hit\nwave noise\ntone - 0.2 at 0.3\ntone 880 0.1\n");
    const std::vector<Recipe::Sound>& s = r.tracks.at(0).sounds;
    ASSERT_EQ(s.size(), 2u);
    EXPECT_DOUBLE_EQ(s[0].start, 0.3);
    EXPECT_DOUBLE_EQ(s[0].gate, 0.2);
    // A frequency of 0 marks a sound without a pitch, which only a noise track may have.
    EXPECT_DOUBLE_EQ(s[0].frequency, 0);
    EXPECT_DOUBLE_EQ(s[1].start, 0);
    EXPECT_DOUBLE_EQ(s[1].frequency, 880);
    // The later end decides the length: 0.3 start, 0.2 gate and 0.05 default release make 0.55,
    // while the 880 Hz tone is over by 0.15.
    EXPECT_NEAR(r.length, 0.55, 1e-9);
}

// Random placement is checked by its bounds and its spread, not by exact values. The same text is
// parsed twice with seed 3 and once with seed 4, which shows that the places depend on the seed
// and on nothing that changes between two calls.
TEST(RecipeParserTest, ScatterPlacesSoundsInsideTheClipAndPitchRangeAndDependsOnTheSeed) {
    const char* text = "length 1\nseed %d\ntrack b\nadsr 0.01 0.02 0 0.1\nscatter 50 C5 C6 0.05\n";
    char buf[200];
    std::snprintf(buf, sizeof buf, text, 3);
    const Recipe a = ParseOrFail(buf);
    const Recipe again = ParseOrFail(buf);
    std::snprintf(buf, sizeof buf, text, 4);
    const Recipe other = ParseOrFail(buf);

    const std::vector<Recipe::Sound>& s = a.tracks.at(0).sounds;
    ASSERT_EQ(s.size(), 50u);
    double lowest = 1e9, highest = 0, earliest = 1e9, latest = 0;
    for (const Recipe::Sound& x : s) {
        EXPECT_GE(x.frequency, 523.25 - 1e-3);
        EXPECT_LE(x.frequency, 1046.5 + 1e-3);
        EXPECT_GE(x.start, 0);
        // With a gate of 0.05 and a release of 0.1, no sound may start later than 0.85 s.
        EXPECT_LE(x.start + 0.05 + 0.1, 1.0 + 1e-9);  // one-shot: each must fade before the end
        lowest = std::min(lowest, x.frequency);
        highest = std::max(highest, x.frequency);
        earliest = std::min(earliest, x.start);
        latest = std::max(latest, x.start);
    }
    // The range is one octave, so the ratio can be at most 2. With 50 sounds, less than 1.5 would
    // mean that the pitches bunch together.
    EXPECT_GT(highest / lowest, 1.5) << "pitches should spread over the range";
    EXPECT_GT(latest - earliest, 0.5) << "times should spread over the clip";
    ASSERT_EQ(again.tracks.at(0).sounds.size(), 50u);
    // One sound from the middle of the list stands for all of them. Exact equality is meant: the
    // same seed has to give the same double.
    EXPECT_EQ(again.tracks[0].sounds[17].start, s[17].start);
    EXPECT_NE(other.tracks.at(0).sounds.at(17).start, s[17].start);
}

// The octave number changes at C, so B#3 is the same pitch as C4, and B#8 would be C9, just above
// the range. The letter may be of either case, and a 'b' after it is a flat: "bb5" is B flat,
// while "Bb" lacks its octave and is no note. An octave too large for an integer must still come
// back as out of range.
TEST(NotePitchTest, NamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        NotePitch::Result result;
        double hz;
    };
    const Case kCases[] = {
        {"A4", NotePitch::Result::Ok, 440.0},      {"a4", NotePitch::Result::Ok, 440.0},
        {"C4", NotePitch::Result::Ok, 261.6256},   {"F#3", NotePitch::Result::Ok, 184.9972},
        {"Gb3", NotePitch::Result::Ok, 184.9972},  {"Bb5", NotePitch::Result::Ok, 932.3275},
        {"bb5", NotePitch::Result::Ok, 932.3275},  {"B#3", NotePitch::Result::Ok, 261.6256},
        {"C0", NotePitch::Result::Ok, 16.3516},    {"B8", NotePitch::Result::Ok, 7902.133},
        {"C9", NotePitch::Result::OutOfRange, 0},  {"B#8", NotePitch::Result::OutOfRange, 0},
        {"C-1", NotePitch::Result::OutOfRange, 0}, {"C99999999999", NotePitch::Result::OutOfRange, 0},
        {"H4", NotePitch::Result::NotANote, 0},    {"C", NotePitch::Result::NotANote, 0},
        {"C#", NotePitch::Result::NotANote, 0},    {"Bb", NotePitch::Result::NotANote, 0},
        {"C4x", NotePitch::Result::NotANote, 0},   {"C##4", NotePitch::Result::NotANote, 0},
    };
    for (const Case& c : kCases) {
        double hz = 0;
        EXPECT_EQ(NotePitch::Parse(c.name, hz), c.result) << c.name;
        // The frequency counts only when the name was accepted; for the other results the table
        // holds a 0 that is not checked.
        if (c.result == NotePitch::Result::Ok) {
            EXPECT_NEAR(hz, c.hz, 1e-3) << c.name;
        }
    }
}

// ---------------------------------------------------------------- synthesis

TEST(EnvelopeTest, StartsAndEndsAtZeroWithoutSteps) {
    struct Case {
        double a, d, s, r, gate;
    };
    const Case kCases[] = {
        {0.01, 0.05, 0.5, 0.1, 0.3},  // the usual shape
        {0, 0, 0.3, 0, 0.1},          // zero edges are lengthened, not steps
        {0.2, 0.1, 0.8, 0.1, 0.05},   // released half-way up the attack
        {0.005, 0.04, 0, 0.03, 0.2},  // a pluck that dies during the hold
    };
    for (const Case& c : kCases) {
        const Envelope env(c.a, c.d, c.s, c.r, c.gate);
        EXPECT_EQ(env.Level(0), 0);
        EXPECT_EQ(env.Level(env.Length()), 0);
        // Past its end the envelope must stay at zero, so a caller may ask for a time after the
        // sound is over.
        EXPECT_EQ(env.Level(env.Length() + 1), 0);
        double previous = 0, largestStep = 0, top = 0;
        // Runs 0.01 s beyond the end, so that a jump at the very last sample is measured too.
        for (double t = 0; t <= env.Length() + 0.01; t += 1.0 / kRate) {
            const double l = env.Level(t);
            EXPECT_GE(l, 0);
            EXPECT_LE(l, 1);
            largestStep = std::max(largestStep, std::fabs(l - previous));
            top = std::max(top, l);
            previous = l;
        }
        // With 2 ms edges at least, one sample moves the level by under 2%.
        EXPECT_LT(largestStep, 0.02) << c.a << " " << c.d << " " << c.s << " " << c.r;
        // An envelope that stayed at zero would pass all the checks above; this one asks for some
        // sound.
        EXPECT_GT(top, 0.1);
    }
    // The attack ends at 0.01 at full level, and the decay at 0.06. So 0.2 lies in the hold at
    // 0.5, and the 0.1 release after the 0.3 gate makes 0.4 in all.
    const Envelope held(0.01, 0.05, 0.5, 0.1, 0.3);
    EXPECT_NEAR(held.Level(0.01), 1.0, 1e-9);
    EXPECT_NEAR(held.Level(0.2), 0.5, 1e-9);
    EXPECT_NEAR(held.Length(), 0.4, 1e-12);
}

// Peaks are set per recipe, so each wave must be scaled to the wanted level whatever its own
// loudness. The lowpass is there for all five waves. The length is the 0.1 s tone plus the default
// 0.05 s release, give or take two samples.
TEST(SynthesizerTest, EveryWaveStartsAndEndsSilentAndPeaksAtTheTarget) {
    const char* kWaves[] = {"sine", "triangle", "square", "saw", "noise"};
    const double kPeaks[] = {-3, -6, -12, -20};
    for (const char* wave : kWaves) {
        for (double peak : kPeaks) {
            char text[200];
            std::snprintf(text, sizeof text, "peak %g\ntrack a\nwave %s\nlowpass 3000\ntone 440 0.1\n", peak,
                          wave);
            const std::vector<std::int16_t> out = Synthesizer::Render(ParseOrFail(text));
            ASSERT_FALSE(out.empty());
            const SoundStats st = SoundStats::Measure(out, kRate);
            EXPECT_EQ(out.front(), 0) << wave;
            EXPECT_EQ(out.back(), 0) << wave;
            EXPECT_NEAR(st.peakDb, peak, 0.01) << wave;
            EXPECT_NEAR(st.seconds, 0.15, 2.0 / kRate) << wave;
        }
    }
}

TEST(SynthesizerTest, ASineComesOutAtItsPitch) {
    const struct {
        const char* pitch;
        double hz;
    } kCases[] = {{"A4", 440}, {"1000", 1000}, {"C6", 1046.5}};
    // A bare number such as "1000" is a pitch in hertz. Sustain 1 keeps the level steady, so only
    // the pitch decides the crossings.
    for (const auto& c : kCases) {
        const std::vector<std::int16_t> out = Synthesizer::Render(
            ParseOrFail(std::string("track a\nadsr 0.01 0.01 1 0.01\ntone ") + c.pitch + " 1\n"));
        // Count rising zero crossings over the held part.
        int crossings = 0;
        // Counts from 0.1 s to 0.9 s, clear of attack and release, hence the division by 0.8. One
        // crossing more or less moves the result by 1.25 Hz, so the tolerance of 2.5 allows for
        // two.
        for (std::size_t i = kRate / 10; i + 1 < static_cast<std::size_t>(kRate) * 9 / 10; ++i)
            if (out[i] < 0 && out[i + 1] >= 0) ++crossings;
        EXPECT_NEAR(crossings / 0.8, c.hz, 2.5) << c.pitch;
        EXPECT_NEAR(SoundStats::Measure(out, kRate).centroidHz, c.hz, c.hz * 0.05) << c.pitch;
    }
}

TEST(SynthesizerTest, PitchGlideMovesFromTheOffsetToTheNote) {
    // An octave below, rising over the whole held part.
    const std::vector<double> mix =
        Synthesizer::Mix(ParseOrFail("track a\nadsr 0.01 0.01 1 0.01\npitch -12 0.5\ntone 800 1\n"));
    // Average frequency between two times in seconds, from the rising zero crossings. It reads one
    // sample past the window, so the window must end before the mix does.
    auto rate = [&](double from, double to) {
        int crossings = 0;
        for (auto i = static_cast<std::size_t>(from * kRate); i < static_cast<std::size_t>(to * kRate); ++i)
            if (mix[i] < 0 && mix[i + 1] >= 0) ++crossings;
        return crossings / (to - from);
    };
    // Twelve semitones below 800 Hz is 400 Hz, and the pitch doubles over 0.5 s in equal ratios.
    // In the middle of this window, at 0.045 s, that makes about 426 Hz. The window is only 0.05 s
    // long, so a single crossing counts for 20 Hz and the tolerance has to be wide.
    EXPECT_NEAR(rate(0.02, 0.07), 400 * std::exp2(0.045 / 0.5), 25);
    // The glide is over at 0.5 s, so this window sees only the note itself. Being longer, it
    // allows a tighter tolerance: one crossing is about 3 Hz.
    EXPECT_NEAR(rate(0.6, 0.95), 800, 5);
}

TEST(SynthesizerTest, FiltersShapeTheSpectrum) {
    // Renders the same noise with one filter line put in and returns the centre of its spectrum.
    // An empty filter leaves a blank line, which the parser skips.
    auto centroid = [](const char* filter) {
        const std::string text = std::string("track a\nwave noise\n") + filter + "\ntone - 0.5\n";
        return SoundStats::Measure(Synthesizer::Render(ParseOrFail(text)), kRate).centroidHz;
    };
    const double open = centroid("");
    const double low = centroid("lowpass 500");
    const double high = centroid("highpass 8000");
    const double swept = centroid("lowpass 300 6000");
    EXPECT_GT(open, 8000);  // white noise: near a quarter of the sample rate
    EXPECT_LT(low, 1500);
    EXPECT_GT(high, open);
    // The sweep opens from 300 to 6000 Hz, so over the whole sound it must lie between the fixed
    // lowpass and the open noise.
    EXPECT_GT(swept, low);
    EXPECT_LT(swept, open);
}

// The tone starts at 0.8, is let go at 1.1 and has faded at 1.2, so 0.2 s of it falls behind the
// loop point. Nothing else plays at the start of the loop, so its first 0.2 s must equal the
// one-shot from 1.0 to 1.2. The doubles of Mix are compared, before any rounding to 16 bits.
TEST(SynthesizerTest, SoundPastTheLoopPointPlaysAtTheStart) {
    // The same tone ringing over the 1 s mark, once in a loop and once in a longer one-shot.
    const Recipe looped =
        ParseOrFail("length 1\nloop\ntrack a\nadsr 0.01 0.05 0.5 0.1\ntone 440 0.3 at 0.8\n");
    const Recipe straight = ParseOrFail("length 2\ntrack a\nadsr 0.01 0.05 0.5 0.1\ntone 440 0.3 at 0.8\n");
    const std::vector<double> a = Synthesizer::Mix(looped);
    const std::vector<double> b = Synthesizer::Mix(straight);
    // The loop stays exactly one second long: the tail is folded back in and does not lengthen the
    // clip.
    ASSERT_EQ(a.size(), static_cast<std::size_t>(kRate));
    double tail = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kRate) / 5; ++i) {
        ASSERT_DOUBLE_EQ(a[i], b[kRate + i]) << i;
        tail = std::max(tail, std::fabs(a[i]));
    }
    // Two silent stretches would also be equal, so the tail must be loud enough to mean something.
    EXPECT_GT(tail, 0.1);
    EXPECT_LT(SoundStats::Measure(Synthesizer::Render(looped), kRate).loopJump, 0.02);
}

// A drone has no start or end of its own, and its 0.25 s crossfade hides the join. The noise is
// never still, so the step from the last sample to the first is judged against the largest step
// inside the clip rather than against a fixed number.
TEST(SynthesizerTest, ADroneLoopsWithoutASeam) {
    const Recipe r =
        ParseOrFail("length 1\nloop\ntrack bed\nwave noise\nlowpass 600\nwobble 1 0.5\ndrone - 0.25\n");
    const std::vector<std::int16_t> out = Synthesizer::Render(r);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(kRate));
    int largestStep = 0;
    for (std::size_t i = 1; i < out.size(); ++i)
        largestStep = std::max(largestStep, std::abs(out[i] - out[i - 1]));
    const int seam = std::abs(out.back() - out.front());
    EXPECT_LE(seam, largestStep) << "the loop point must be no rougher than the clip itself";
    EXPECT_GT(std::abs(out.front()) + std::abs(out.back()), 0) << "a drone sounds at the loop point";
    // Level holds through the crossfade: no dip at the start.
    auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(out[i]) * out[i];
        return std::sqrt(sum / static_cast<double>(count));
    };
    // This stretch, from 1/16 s to 1/8 s, lies within the 0.25 s crossfade, while the next runs
    // from 0.5 s to 0.75 s, well outside it. Within 3 dB means an amplitude ratio between about
    // 0.71 and 1.41.
    const double inFade = rms(kRate / 16, kRate / 16);
    const double after = rms(kRate / 2, kRate / 4);
    EXPECT_NEAR(Db(inFade / after), 0, 3);
}

// Covers both users of the seed: the noise wave in track a and the scattered sounds in track b.
// The two equal renders come from separate parses, so nothing may carry over from one to the next.
TEST(SynthesizerTest, TheSameRecipeGivesTheSameSamplesAndTheSeedChangesNoise) {
    const char* text =
        "length 1\nseed %d\ntrack a\nwave noise\nlowpass 900\ntone - 0.3\n"
        "track b\nscatter 10 C5 C6 0.05\n";
    char one[300], two[300];
    std::snprintf(one, sizeof one, text, 5);
    std::snprintf(two, sizeof two, text, 6);
    const std::vector<std::int16_t> a = Synthesizer::Render(ParseOrFail(one));
    const std::vector<std::int16_t> b = Synthesizer::Render(ParseOrFail(one));
    const std::vector<std::int16_t> c = Synthesizer::Render(ParseOrFail(two));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(SoundStatsTest, MeasuresLevelsAndEdges) {
    // Half a second of a 1000 Hz sine at 16384, half of full scale, so the right answers are known
    // beforehand.
    std::vector<std::int16_t> sine(kRate / 2);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<std::int16_t>(
            std::lround(16384 * std::sin(2 * std::numbers::pi * 1000.0 * i / kRate)));
    // Overwrites the last sample to give a known edge. The first sample is 0, so this value alone
    // decides both the edge and the jump from the end back to the start: 1638 / 32768, about 0.05.
    sine.back() = 1638;
    const SoundStats s = SoundStats::Measure(sine, kRate);
    EXPECT_NEAR(s.seconds, 0.5, 1e-9);
    EXPECT_NEAR(s.peakDb, Db(0.5), 0.01);
    // The RMS level of a sine is its peak divided by the square root of 2, which is 3.01 dB lower.
    EXPECT_NEAR(s.rmsDb, Db(0.5) - 3.01, 0.05);
    EXPECT_NEAR(s.centroidHz, 1000, 50);
    EXPECT_NEAR(s.edge, 0.05, 1e-3);
    EXPECT_NEAR(s.loopJump, 1638 / kFullScale, 1e-6);
    // An empty clip must be measured without failing and have no length.
    EXPECT_EQ(SoundStats::Measure({}, kRate).seconds, 0);
}

// ---------------------------------------------------------------- files and the command line

TEST(WavFileTest, HeaderDescribesMono16BitPcm) {
    // Takes in both ends of the 16-bit range and -1, where a wrong sign would show, and 0x1234,
    // whose two different bytes would show a wrong byte order.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 0x1234};
    const std::vector<std::uint8_t> b = WavFile::Encode(samples, 44100);
    ASSERT_EQ(b.size(), WavFile::kHeaderBytes + samples.size() * 2);
    auto tag = [&](std::size_t at) {
        return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    };
    // Numbers in a WAV file have their low byte first. Putting them together byte by byte gives
    // the same result whatever the byte order of the machine.
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) {
        return static_cast<unsigned long>(u16(at)) | (static_cast<unsigned long>(u16(at + 2)) << 16);
    };
    EXPECT_EQ(tag(0), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves, which are 8 bytes.
    EXPECT_EQ(u32(4), b.size() - 8);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);  // PCM
    EXPECT_EQ(u16(22), 1u);  // mono
    EXPECT_EQ(u32(24), 44100u);
    // Bytes per second: 44,100 samples of 2 bytes on one channel.
    EXPECT_EQ(u32(28), 88200u);
    EXPECT_EQ(u16(32), 2u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 2 * i)), samples[i]) << i;
}

TEST(WavFileTest, WritesAtomicallyAndLeavesNothingBehindOnFailure) {
    const fs::path dir = ScratchDir();
    const std::vector<std::uint8_t> bytes = WavFile::Encode({1, 2, 3}, 44100);
    const fs::path out = dir / "clip.wav";
    // An existing file is put in place first, so the test also covers replacing the clip of an
    // earlier build.
    WriteText(out, "old");
    ASSERT_TRUE(WavFile::WriteAtomically(out.string(), bytes));
    EXPECT_EQ(ReadText(out), std::string(bytes.begin(), bytes.end()));
    // The temporary file stands beside the target under this name and must be gone after a
    // successful write.
    EXPECT_FALSE(fs::exists(dir / "clip.wav.tmp"));

    // The folder "missing" does not exist, so the write has to report failure by its result and
    // not create the path.
    const fs::path nowhere = dir / "missing" / "clip.wav";
    EXPECT_FALSE(WavFile::WriteAtomically(nowhere.string(), bytes));
    EXPECT_FALSE(fs::exists(nowhere));
    fs::remove_all(dir);
}

TEST(SfxsynthToolTest, WritesTheClipAndTheSameRecipeGivesTheSameBytes) {
    const fs::path dir = ScratchDir();
    const std::string text = "peak -6\ntrack a\nwave noise\nlowpass 1000\ntone - 0.2\n";
    WriteText(dir / "hiss.sfx", text);
    std::ostringstream out, err;
    const std::string recipe = (dir / "hiss.sfx").string();
    ASSERT_EQ(SfxsynthTool::Run({recipe, (dir / "a.wav").string()}, out, err), 0) << err.str();
    // The second run differs only in --stats, which adds text to the output and must not change
    // the file. Both runs write to the same two streams.
    ASSERT_EQ(SfxsynthTool::Run({recipe, (dir / "b.wav").string(), "--stats"}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find("peak -6.00 dBFS"), std::string::npos) << out.str();

    const std::string a = ReadText(dir / "a.wav");
    EXPECT_EQ(a, ReadText(dir / "b.wav"));
    Recipe r;
    ASSERT_FALSE(RecipeParser::Parse(text, r));
    // Goes through the steps by hand, from recipe to samples to bytes, so the tool must write just
    // what the library functions give.
    const std::vector<std::uint8_t> expected = WavFile::Encode(Synthesizer::Render(r), kRate);
    EXPECT_EQ(a, std::string(expected.begin(), expected.end()));
    fs::remove_all(dir);
}

// Exit code 1 stands for a recipe that cannot be read or parsed, 2 for wrong arguments. Messages
// go to the error stream only, in the form file:line: reason, and are compared whole.
TEST(SfxsynthToolTest, ABadRecipeReportsFileAndLineAndWritesNothing) {
    const fs::path dir = ScratchDir();
    WriteText(dir / "bad.sfx", "track a\nwav sine\ntone C4 0.1\n");
    // Stands for the clip of an earlier build: a failed run must leave it as it was.
    WriteText(dir / "kept.wav", "previous build");
    const std::string recipe = (dir / "bad.sfx").string();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    const Case kCases[] = {
        {{recipe, (dir / "new.wav").string()}, 1, recipe + ":2: unknown keyword 'wav'\n"},
        {{recipe, (dir / "kept.wav").string()}, 1, recipe + ":2: unknown keyword 'wav'\n"},
        {{(dir / "absent.sfx").string(), (dir / "new.wav").string()},
         1,
         (dir / "absent.sfx").string() + ": cannot read the recipe\n"},
        {{recipe}, 2, "usage: sfxsynth RECIPE OUT.wav [--stats]\n"},
        {{recipe, (dir / "new.wav").string(), "--loud"}, 2, "usage: sfxsynth RECIPE OUT.wav [--stats]\n"},
    };
    for (const Case& c : kCases) {
        std::ostringstream out, err;
        EXPECT_EQ(SfxsynthTool::Run(c.args, out, err), c.code) << c.message;
        EXPECT_EQ(err.str(), c.message);
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_FALSE(fs::exists(dir / "new.wav"));
    // Also no half-written temporary file may remain after the failed runs.
    EXPECT_FALSE(fs::exists(dir / "new.wav.tmp"));
    EXPECT_EQ(ReadText(dir / "kept.wav"), "previous build");
    fs::remove_all(dir);
}

// ---------------------------------------------------------------- the game's own recipes

struct ContentClip {
    // Kept along with the measurements, so that a later render can be compared sample by sample.
    std::vector<std::int16_t> samples;
    SoundStats stats;
};

// The recipes in content/audio, parsed once for the suite; each is rendered the first time a
// test asks for it (the music takes a while under the sanitizers).
class ContentAudioTest : public ::testing::Test {
protected:
    // Faults are gathered here rather than asserted, so one test can list all of them at once and
    // the recipes that do parse still get checked. A recipe is known by its file name without the
    // extension: tap.sfx becomes "tap".
    static void SetUpTestSuite() {
        recipes = new std::map<std::string, Recipe>();
        rendered = new std::map<std::string, ContentClip>();
        problems = new std::vector<std::string>();
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(VELMORA_CONTENT_SOURCE_DIR) / "audio")) {
            if (e.path().extension() != ".sfx") continue;
            // The tool's own reader returns nothing when the file cannot be read, which keeps an
            // unreadable file apart from an empty one.
            const std::optional<std::string> text = SfxsynthTool::ReadText(e.path().string());
            Recipe recipe;
            if (!text) {
                problems->push_back(e.path().string() + ": unreadable");
            } else if (const std::optional<RecipeError> fault = RecipeParser::Parse(*text, recipe)) {
                problems->push_back(e.path().string() + ":" + std::to_string(fault->line) + ": " +
                                    fault->reason);
            } else {
                (*recipes)[e.path().stem().string()] = std::move(recipe);
            }
        }
    }
    // References returned by Rendered end here, so no test may keep one beyond the suite.
    static void TearDownTestSuite() {
        delete recipes;
        delete rendered;
        delete problems;
    }

    // Renders on the first request and keeps the clip for later tests in the same process. The
    // returned reference stays valid while other clips are added, since a std::map does not move
    // its entries. The name must be among the parsed recipes; at() throws for an unknown one.
    static const ContentClip& Rendered(const std::string& name) {
        auto it = rendered->find(name);
        if (it == rendered->end()) {
            ContentClip clip;
            clip.samples = Synthesizer::Render(recipes->at(name));
            clip.stats = SoundStats::Measure(clip.samples, kRate);
            it = rendered->emplace(name, std::move(clip)).first;
        }
        return it->second;
    }
    // The "bg_" prefix alone decides whether a recipe is held to the rules for music or to those
    // for effects.
    static bool IsMusic(const std::string& name) { return name.starts_with("bg_"); }

    static std::map<std::string, Recipe>* recipes;
    static std::map<std::string, ContentClip>* rendered;
    static std::vector<std::string>* problems;
};

// Null until SetUpTestSuite has run, so they are used only from tests of this fixture.
std::map<std::string, Recipe>* ContentAudioTest::recipes = nullptr;
std::map<std::string, ContentClip>* ContentAudioTest::rendered = nullptr;
std::vector<std::string>* ContentAudioTest::problems = nullptr;

TEST_F(ContentAudioTest, EveryClipTheGameNeedsHasAWorkingRecipe) {
    // Comparing with an empty list prints each problem with its file and line when the check
    // fails.
    EXPECT_EQ(*problems, std::vector<std::string>{});
    const char* kNeeded[] = {"tap",       "pickup",     "drop",     "stick",        "pour",
                             "drink",     "full",       "success",  "bubble_pop",   "whoosh",
                             "toggle_on", "toggle_off", "greeting", "bg_kids_menu", "bg_kids_gameplay"};
    for (const char* name : kNeeded) EXPECT_TRUE(recipes->count(name)) << name;
}

TEST_F(ContentAudioTest, EffectsAreShortSoftAtTheirLevelAndSilentAtBothEnds) {
    for (const auto& [name, recipe] : *recipes) {
        if (IsMusic(name)) continue;
        const SoundStats& s = Rendered(name).stats;
        EXPECT_GE(s.peakDb, -7) << name;
        EXPECT_LE(s.peakDb, -5) << name;
        EXPECT_LT(s.centroidHz, 3000) << name << " would sound harsh";
        // A looping effect may sound at both ends, as a drone does, so the edge check does not
        // apply to it; the test of the loops checks its join instead.
        if (recipe.loop) continue;  // a loop lasts as long as it is needed
        EXPECT_LT(s.seconds, 1.5) << name;
        // 0.002 of full scale is about 65 steps of a 16-bit sample.
        EXPECT_LT(s.edge, 0.002) << name << " would click";
    }
}

// Checks first that the clips which must loop are marked as loops; otherwise the second part would
// pass over them in silence. That part then measures each loop in the folder, named here or not.
TEST_F(ContentAudioTest, LoopsJoinWithoutAJump) {
    for (const char* name : {"pour", "bg_kids_menu", "bg_kids_gameplay"}) {
        ASSERT_TRUE(recipes->count(name)) << name;
        EXPECT_TRUE(recipes->at(name).loop) << name;
    }
    for (const auto& [name, recipe] : *recipes) {
        if (!recipe.loop) continue;
        EXPECT_LT(Rendered(name).stats.loopJump, 0.02) << name;
    }
}

TEST_F(ContentAudioTest, MusicIsEightToSixteenBarsAtAnEasyTempoAndLevel) {
    int music = 0;
    for (const auto& [name, r] : *recipes) {
        if (!IsMusic(name)) continue;
        ++music;
        EXPECT_TRUE(r.loop) << name;
        EXPECT_GE(r.tempo, 100) << name;
        EXPECT_LE(r.tempo, 120) << name;
        EXPECT_GE(r.bars, 8) << name;
        EXPECT_LE(r.bars, 16) << name;
        const SoundStats& s = Rendered(name).stats;
        // The clip must last exactly its bars, to within a sample, for the beat to carry on over
        // the loop point. 8 bars at 120 give 16 s, and the longest allowed, 16 bars at 100, gives
        // 38.4 s.
        EXPECT_NEAR(s.seconds, r.bars * 4 * 60.0 / r.tempo, 1.0 / kRate) << name;
        // Music peaks around -12 dB and effects around -6, so the effects stand out at about twice
        // the amplitude.
        EXPECT_GE(s.peakDb, -13) << name;
        EXPECT_LE(s.peakDb, -11) << name;
        EXPECT_GT(s.rmsDb, -35) << name << " is too quiet to carry";
    }
    // Guards against the loop finding no music and checking nothing. A further "bg_" recipe needs
    // this count raised.
    EXPECT_EQ(music, 2);
}

TEST_F(ContentAudioTest, RenderingAgainGivesTheSameBytes) {
    // Noise beds, scatter and sweeps: the parts that could drift.
    for (const char* name : {"pour", "whoosh", "drink"}) {
        ASSERT_TRUE(recipes->count(name)) << name;
        // Rendered calls Render itself, so two separate renders are compared even when this test
        // is the first to ask for the clip.
        EXPECT_EQ(Synthesizer::Render(recipes->at(name)), Rendered(name).samples) << name;
    }
}

}  // namespace
}  // namespace Oakhaven::Sfxsynth
