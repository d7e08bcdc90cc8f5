/*
 * Turns recipe text into a Recipe in one pass and stops at the first fault. Run splits the text
 * into lines and words, Line looks the keyword up in a table and checks its place and number of
 * values, and a handler checks the values and stores them. Clip settings come before the first
 * track because handlers inside a track rely on tempo, loop and length staying put. Sounds and
 * scatters wait in pending lists until CloseTrack, which runs at the next track line or at the end
 * of the text, since the track's gate, envelope and wave may change until then.
 */
#include "sfxsynth/RecipeParser.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "sfxsynth/Envelope.h"
#include "sfxsynth/NotePitch.h"
#include "sfxsynth/Random.h"

namespace Oakhaven::Sfxsynth {

namespace {

constexpr double kMaxSeconds = 60;
// Sounds one track may play: far more than a minute of notes, and it keeps a recipe of nested
// repeats from asking for gigabytes before its length is judged.
constexpr std::size_t kMaxTrackSounds = 20000;
// Slack for rounding when sums of beats or seconds are compared: forty notes of 0.1 beat need not
// add up to exactly 4.
constexpr double kTolerance = 1e-6;
constexpr int kBeatsPerBar = 4;
// These two bound a pitch given as a number; a note name does not pass through this check. The
// lower one is also the lowest filter cutoff.
constexpr double kLowestHz = 20;
constexpr double kHighestHz = 12000;

std::string Show(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string Quote(std::string_view word) {
    // Built in place: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + std::string.
    std::string quoted;
    quoted.reserve(word.size() + 2);
    quoted += '\'';
    quoted += word;
    quoted += '\'';
    return quoted;
}

// A sound of the track still being read. `sequenced` marks those from 'seq' lines, the only ones
// that 'repeat' copies and the gate fraction shortens.
struct PendingSound {
    Recipe::Sound sound;  // gate holds the whole slot until the track is closed
    bool sequenced = false;
};

// A scatter request kept until the track closes, because where its sounds may start depends on the
// final envelope. Pitches are in Hz, with low <= high.
struct PendingScatter {
    long count = 0;
    double low = 0;
    double high = 0;
    double seconds = 0;
    int line = 0;
};

// Holds the state of one parse, so a parser serves a single text. It writes straight into the
// caller's Recipe, which is therefore half filled after a fault.
class Parser {
public:
    explicit Parser(Recipe& out) : m_out(out) {}

    std::optional<RecipeError> Run(std::string_view text);

private:
    using Words = std::vector<std::string_view>;
    using Handler = bool (Parser::*)(const Words&);

    // One row of the keyword table. The value counts leave out the keyword itself, and `inTrack`
    // says on which side of the first 'track' line it belongs.
    struct Keyword {
        std::string_view name;
        bool inTrack;
        int minValues;
        int maxValues;
        std::string_view usage;
        Handler handler;
    };
    static const Keyword kKeywords[];

    bool Line(const Words& words);
    bool Fail(std::string reason) { return FailAt(m_line, std::move(reason)); }
    // Returns false so that a handler can record its fault and leave in one statement. Whatever
    // returns false must have come through here: Run hands back m_error, and an empty one would
    // read as success.
    bool FailAt(int line, std::string reason) {
        m_error = RecipeError{line, std::move(reason)};
        return false;
    }

    bool Number(std::string_view word, double& v);
    bool NumberIn(std::string_view what, std::string_view word, double lo, double hi, double& v);
    bool Whole(std::string_view what, std::string_view word, long long lo, long long hi, long long& v);
    bool Pitch(std::string_view word, bool allowNone, double& hz);

    bool Peak(const Words& w) { return NumberIn("peak", w[1], -40, 0, m_out.peakDb); }
    bool Length(const Words& w);
    bool Tempo(const Words& w) { return NumberIn("tempo", w[1], 20, 1000, m_out.tempo); }
    bool Bars(const Words& w);
    // The line is kept because a missing length can only be noticed later, when the first track
    // begins, and the message should point back here.
    bool Loop(const Words&) {
        m_out.loop = true;
        m_loopLine = m_line;
        return true;
    }
    bool Seed(const Words& w);

    bool Track(const Words& w);
    bool WaveKind(const Words& w);
    bool Gain(const Words& w) { return NumberIn("gain", w[1], 0.001, 4, Current().gain); }
    bool Adsr(const Words& w);
    bool PitchGlide(const Words& w);
    bool Vibrato(const Words& w);
    bool Tremolo(const Words& w);
    bool Lowpass(const Words& w) { return Sweep("lowpass", w, Current().lowpassFrom, Current().lowpassTo); }
    bool Highpass(const Words& w) {
        return Sweep("highpass", w, Current().highpassFrom, Current().highpassTo);
    }
    bool Sweep(std::string_view what, const Words& w, double& from, double& to);
    bool Resonance(const Words& w) { return NumberIn("resonance", w[1], 0.5, 10, Current().resonance); }
    bool Wobble(const Words& w);
    bool GateFraction(const Words& w) { return NumberIn("gate", w[1], 0.05, 1, Current().gateFraction); }
    bool Tone(const Words& w);
    bool Seq(const Words& w);
    bool SeqNote(std::string_view token);
    bool Repeat(const Words& w);
    bool Scatter(const Words& w);
    bool DroneBed(const Words& w);

    bool CheckSequenceFits();
    bool BeginTracks();
    bool CloseTrack();
    bool Finish(int lastLine);
    // Needs at least one track. Line guarantees that for the track handlers by refusing their
    // keywords until a 'track' line has been accepted.
    Recipe::Track& Current() { return m_out.tracks.back(); }
    // Needs a tempo above 0, which Bars and Seq check before they get here. At 120 beats a minute
    // a beat lasts 0.5 s.
    double BeatSeconds() const { return 60.0 / m_out.tempo; }
    // Counts the whole envelope, not just the gate, so the result is only right once the track's
    // envelope and the sound's gate are final.
    double SoundEnd(const Recipe::Track& t, const Recipe::Sound& s) const {
        return s.start + Envelope(t.attack, t.decay, t.sustain, t.release, s.gate).Length();
    }

    Recipe& m_out;
    int m_line = 0;
    std::optional<RecipeError> m_error;
    int m_loopLine = 0;
    // Set by 'length' and by 'bars' alike. While it is false, Finish takes the clip's length from
    // the last sound to end.
    bool m_lengthGiven = false;
    bool m_inTrack = false;
    std::vector<PendingSound> m_sounds;
    std::vector<PendingScatter> m_scatters;
    double m_seqBeats = 0;  // where the track's sequence goes on
    double m_lastEnd = 0;   // of every sound so far, for one-shots without a length
    // The line that Finish blames when a clip without a given length turns out too long.
    int m_lastEndLine = 0;
};

// 'tone' allows 2 to 4 values here although 3 is wrong; Tone itself turns that case away, since a
// row can only state a range.
const Parser::Keyword Parser::kKeywords[] = {
    {"peak", false, 1, 1, "peak DBFS", &Parser::Peak},
    {"length", false, 1, 1, "length SECONDS", &Parser::Length},
    {"tempo", false, 1, 1, "tempo BPM", &Parser::Tempo},
    {"bars", false, 1, 1, "bars COUNT", &Parser::Bars},
    {"loop", false, 0, 0, "loop", &Parser::Loop},
    {"seed", false, 1, 1, "seed NUMBER", &Parser::Seed},
    {"track", false, 1, 1, "track NAME", &Parser::Track},
    {"wave", true, 1, 1, "wave sine|triangle|square|saw|noise", &Parser::WaveKind},
    {"gain", true, 1, 1, "gain LEVEL", &Parser::Gain},
    {"adsr", true, 4, 4, "adsr ATTACK DECAY SUSTAIN RELEASE", &Parser::Adsr},
    {"pitch", true, 2, 2, "pitch SEMITONES SECONDS", &Parser::PitchGlide},
    {"vibrato", true, 2, 2, "vibrato RATE SEMITONES", &Parser::Vibrato},
    {"tremolo", true, 2, 2, "tremolo RATE DEPTH", &Parser::Tremolo},
    {"lowpass", true, 1, 2, "lowpass HZ [TO_HZ]", &Parser::Lowpass},
    {"highpass", true, 1, 2, "highpass HZ [TO_HZ]", &Parser::Highpass},
    {"resonance", true, 1, 1, "resonance Q", &Parser::Resonance},
    {"wobble", true, 2, 2, "wobble RATE OCTAVES", &Parser::Wobble},
    {"gate", true, 1, 1, "gate FRACTION", &Parser::GateFraction},
    {"tone", true, 2, 4, "tone PITCH SECONDS [at SECONDS]", &Parser::Tone},
    {"seq", true, 1, 1000, "seq NOTE[:BEATS] ...", &Parser::Seq},
    {"repeat", true, 1, 1, "repeat TIMES", &Parser::Repeat},
    {"scatter", true, 4, 4, "scatter COUNT LOW HIGH SECONDS", &Parser::Scatter},
    {"drone", true, 1, 2, "drone PITCH [CROSSFADE]", &Parser::DroneBed},
};

// The words are views into `text`, so nothing is copied while splitting; what must outlast the
// parse, such as a track name, is copied by its handler.
std::optional<RecipeError> Parser::Run(std::string_view text) {
    // Drops a UTF-8 byte order mark, which would otherwise stick to the first word and make its
    // keyword unknown.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Words words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may lack a newline. `end` is then the text's size, and `pos` moves one
        // past it, which ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++m_line;

        words.clear();
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            // Carriage returns count as blanks, so files with Windows line endings read the same.
            if (i >= line.size() || line[i] == '#') break;  // a '#' inside a word is a sharp
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            words.push_back(line.substr(start, i - start));
        }
        if (!words.empty() && !Line(words)) return m_error;
    }
    // The last track has no 'track' line after it to close it, so its checks run here.
    if (!Finish(m_line)) return m_error;
    return std::nullopt;
}

bool Parser::Line(const Words& words) {
    for (const Keyword& k : kKeywords) {
        if (k.name != words[0]) continue;
        if (k.inTrack && !m_inTrack)
            return Fail(Quote(k.name) + " belongs inside a track: start one with 'track NAME'");
        // 'track' is the one clip-level keyword allowed inside a track, as it ends the open one
        // and starts the next.
        if (!k.inTrack && m_inTrack && k.name != "track")
            return Fail(Quote(k.name) + " belongs before the first track");
        const int values = static_cast<int>(words.size()) - 1;
        if (values < k.minValues || values > k.maxValues)
            return Fail("wrong number of values for " + Quote(k.name) + " (" + std::string(k.usage) + ")");
        return (this->*k.handler)(words);
    }
    return Fail("unknown keyword " + Quote(words[0]));
}

// Accepts a word only if all of it is a number, so "5s" fails. `v` is left alone on failure.
bool Parser::Number(std::string_view word, double& v) {
    std::string_view digits = word;
    // std::from_chars does not take a leading plus sign, so "+12" has to lose it first.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double parsed = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // std::from_chars also reads "inf" and "nan". The finite check matters for NumberIn, whose two
    // comparisons are both false for a NaN and would let it pass.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(parsed))
        return Fail("bad number " + Quote(word));
    v = parsed;
    return true;
}

// Both limits are allowed values. `v` changes only when the value is in range, so a handler can
// pass a recipe field directly.
bool Parser::NumberIn(std::string_view what, std::string_view word, double lo, double hi, double& v) {
    double parsed = 0;
    if (!Number(word, parsed)) return false;
    if (parsed < lo || parsed > hi)
        return Fail(std::string(what) + " " + std::string(word) + " out of range (" + Show(lo) + " to " +
                    Show(hi) + ")");
    v = parsed;
    return true;
}

bool Parser::Whole(std::string_view what, std::string_view word, long long lo, long long hi, long long& v) {
    long long parsed = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), parsed);
    // A number too big for long long is reported as out of range rather than malformed. "12x" and
    // "1.5" stop before the end of the word and fall through to the next check.
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && end == word.data() + word.size() && (parsed < lo || parsed > hi)))
        return Fail(std::string(what) + " " + std::string(word) + " out of range (" + std::to_string(lo) +
                    " to " + std::to_string(hi) + ")");
    if (ec != std::errc() || end != word.data() + word.size()) return Fail("bad whole number " + Quote(word));
    v = parsed;
    return true;
}

// Reads a note name, a frequency in Hz or, where allowed, '-' for no pitch, which is stored as 0
// Hz.
bool Parser::Pitch(std::string_view word, bool allowNone, double& hz) {
    if (word == "-") {
        if (!allowNone) return Fail("'-' (no pitch) is not allowed here");
        hz = 0;
        return true;
    }
    // The first character decides: a letter means a note, anything else a number. A misspelt note
    // thus gets the message about pitches, not the one about bad numbers.
    const char c = word.empty() ? '\0' : word[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        switch (NotePitch::Parse(word, hz)) {
            case NotePitch::Result::Ok:
                return true;
            case NotePitch::Result::OutOfRange:
                return Fail("note out of range " + Quote(word) + " (C0 to B8)");
            case NotePitch::Result::NotANote:
                break;
        }
        return Fail("bad pitch " + Quote(word) + " (a note such as C4, F#3, Bb5, or a frequency in Hz)");
    }
    double parsed = 0;
    if (!Number(word, parsed)) return false;
    if (parsed < kLowestHz || parsed > kHighestHz)
        return Fail("frequency " + std::string(word) + " out of range (" + Show(kLowestHz) + " to " +
                    Show(kHighestHz) + " Hz)");
    hz = parsed;
    return true;
}

bool Parser::Length(const Words& w) {
    if (m_out.bars > 0) return Fail("use either 'length' or 'bars', not both");
    if (!NumberIn("length", w[1], 0.01, kMaxSeconds, m_out.length)) return false;
    m_lengthGiven = true;
    return true;
}

// Turns bars into seconds at once, which is why the tempo has to stand above it. For example, 8
// bars at 120 beats a minute give 8 * 4 * 0.5 = 16 s.
bool Parser::Bars(const Words& w) {
    if (m_lengthGiven) return Fail("use either 'length' or 'bars', not both");
    if (m_out.tempo <= 0) return Fail("'bars' needs a tempo: set 'tempo' above it");
    long long bars = 0;
    if (!Whole("bars", w[1], 1, 256, bars)) return false;
    const double seconds = static_cast<double>(bars) * kBeatsPerBar * BeatSeconds();
    if (seconds > kMaxSeconds + kTolerance)
        return Fail("the clip would last " + Show(seconds) + " s, longer than " + Show(kMaxSeconds) + " s");
    m_out.bars = static_cast<int>(bars);
    m_out.length = seconds;
    m_lengthGiven = true;
    return true;
}

bool Parser::Seed(const Words& w) {
    long long seed = 0;
    if (!Whole("seed", w[1], 0, 4294967295LL, seed)) return false;
    m_out.seed = static_cast<std::uint64_t>(seed);
    return true;
}

// The open track must be closed before the new one is added, because CloseTrack works on the last
// track in the list. The first track instead triggers the check of the clip settings.
bool Parser::Track(const Words& w) {
    if (m_inTrack) {
        if (!CloseTrack()) return false;
    } else if (!BeginTracks()) {
        return false;
    }
    for (const Recipe::Track& t : m_out.tracks)
        if (t.name == w[1]) return Fail("track " + Quote(w[1]) + " already exists");
    Recipe::Track& t = m_out.tracks.emplace_back();
    t.name = std::string(w[1]);
    t.line = m_line;
    m_inTrack = true;
    // Each track's sequence starts at beat 0. The pending lists need no reset here, as CloseTrack
    // has emptied them.
    m_seqBeats = 0;
    return true;
}

bool Parser::WaveKind(const Words& w) {
    static constexpr std::pair<std::string_view, Wave> kWaves[] = {
        {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
        {"saw", Wave::Saw},   {"noise", Wave::Noise},
    };
    for (const auto& [name, wave] : kWaves) {
        if (name != w[1]) continue;
        Current().wave = wave;
        return true;
    }
    return Fail("unknown wave " + Quote(w[1]) + " (sine, triangle, square, saw, noise)");
}

// The chain stops at the first bad value, so its message is the one reported. Earlier values may
// be stored by then, which does no harm because the recipe is not used after a fault.
bool Parser::Adsr(const Words& w) {
    Recipe::Track& t = Current();
    return NumberIn("attack", w[1], 0, 10, t.attack) && NumberIn("decay", w[2], 0, 10, t.decay) &&
           NumberIn("sustain", w[3], 0, 1, t.sustain) && NumberIn("release", w[4], 0, 10, t.release);
}

bool Parser::PitchGlide(const Words& w) {
    Recipe::Track& t = Current();
    return NumberIn("pitch offset", w[1], -48, 48, t.pitchOffset) &&
           NumberIn("pitch time", w[2], 0.001, 10, t.pitchTime);
}

bool Parser::Vibrato(const Words& w) {
    Recipe::Track& t = Current();
    return NumberIn("vibrato rate", w[1], 0.1, 50, t.vibratoRate) &&
           NumberIn("vibrato depth", w[2], 0, 12, t.vibratoDepth);
}

bool Parser::Tremolo(const Words& w) {
    Recipe::Track& t = Current();
    return NumberIn("tremolo rate", w[1], 0.1, 50, t.tremoloRate) &&
           NumberIn("tremolo depth", w[2], 0, 1, t.tremoloDepth);
}

// With one value the cutoff stays put, as both ends get the same figure: "lowpass 800" stores 800
// and 800, "lowpass 4000 500" stores 4000 and 500.
bool Parser::Sweep(std::string_view what, const Words& w, double& from, double& to) {
    double a = 0;
    if (!NumberIn(what, w[1], kLowestHz, 20000, a)) return false;
    double b = a;
    if (w.size() > 2 && !NumberIn(what, w[2], kLowestHz, 20000, b)) return false;
    from = a;
    to = b;
    return true;
}

bool Parser::Wobble(const Words& w) {
    Recipe::Track& t = Current();
    return NumberIn("wobble rate", w[1], 0.1, 50, t.wobbleRate) &&
           NumberIn("wobble depth", w[2], 0, 4, t.wobbleDepth);
}

// Places a sound at a time in seconds, apart from the sequence, so it neither moves m_seqBeats nor
// is repeated. A '-' pitch passes here and is judged in CloseTrack, since the 'wave' line may
// still follow.
bool Parser::Tone(const Words& w) {
    // Four words mean PITCH, SECONDS and a single extra value: an 'at' without its time, or a time
    // without its 'at'.
    if (w.size() == 4) return Fail("wrong number of values for 'tone' (tone PITCH SECONDS [at SECONDS])");
    PendingSound p;
    p.sound.line = m_line;
    if (!Pitch(w[1], true, p.sound.frequency)) return false;
    if (!NumberIn("tone length", w[2], 0.001, kMaxSeconds, p.sound.gate)) return false;
    if (w.size() == 5) {
        if (w[3] != "at") return Fail("expected 'at' before the start time, not " + Quote(w[3]));
        if (!NumberIn("start time", w[4], 0, kMaxSeconds, p.sound.start)) return false;
    }
    m_sounds.push_back(p);
    return true;
}

// Starts from where the previous 'seq' line of the track stopped, as m_seqBeats carries over
// between lines.
bool Parser::Seq(const Words& w) {
    if (m_out.tempo <= 0) return Fail("a sequence needs a tempo: set 'tempo' before the first track");
    for (std::size_t i = 1; i < w.size(); ++i)
        if (!SeqNote(w[i])) return false;
    return true;
}

// Handles one word of a 'seq' line: a bar line, a rest, a note or a chord. At 120 beats a minute
// "C4+E4:2" adds two sounds with the same start and a 1 s slot, then moves the sequence on by 2
// beats.
bool Parser::SeqNote(std::string_view token) {
    if (token == "|") {
        const double inBar = std::fmod(m_seqBeats, kBeatsPerBar);
        // Rounding can land on either side of a bar line. A total of 7.9999999 beats leaves
        // 3.9999999, so the distance to the next bar has to be tested as well.
        if (inBar > kTolerance && kBeatsPerBar - inBar > kTolerance)
            return Fail("bar line after " + Show(m_seqBeats) + " beats is not on a bar boundary (" +
                        std::to_string(kBeatsPerBar) + " beats to a bar)");
        return true;
    }
    std::string_view pitches = token;
    double beats = 1;
    if (const std::size_t colon = token.find(':'); colon != std::string_view::npos) {
        pitches = token.substr(0, colon);
        if (!NumberIn("note length", token.substr(colon + 1), 0.01, 64, beats)) return false;
    }
    if (pitches.empty()) return Fail("missing note before ':' in " + Quote(token));
    // A rest adds no sound and only moves the sequence on, so "-:2" is two beats of silence.
    if (pitches != "-") {
        // A chord is several notes joined by '+', all with the same length.
        std::size_t from = 0;
        // The loop also runs when `from` equals the size, so that a trailing plus, as in "C4+", is
        // caught as an empty note. After the last note `from` is one past the size and the loop
        // ends.
        while (from <= pitches.size()) {
            std::size_t plus = pitches.find('+', from);
            if (plus == std::string_view::npos) plus = pitches.size();
            PendingSound p;
            p.sequenced = true;
            p.sound.line = m_line;
            p.sound.start = m_seqBeats * BeatSeconds();
            p.sound.gate = beats * BeatSeconds();
            const std::string_view note = pitches.substr(from, plus - from);
            if (note.empty()) return Fail("empty note in the chord " + Quote(token));
            if (!Pitch(note, false, p.sound.frequency)) return false;
            m_sounds.push_back(p);
            from = plus + 1;
        }
    }
    m_seqBeats += beats;
    return CheckSequenceFits();
}

// Applies to loops only, where the sequence may fill the loop but not pass its end. Clips that do
// not loop are checked in CloseTrack, by the time each sound ends.
bool Parser::CheckSequenceFits() {
    if (!m_out.loop || m_seqBeats * BeatSeconds() <= m_out.length + kTolerance) return true;
    return Fail("sequence runs past the end of the loop (" + Show(m_seqBeats) + " beats of " +
                Show(m_out.length / BeatSeconds()) + ")");
}

// TIMES counts the first playing too, so 'repeat 4' adds three copies. It repeats the track's
// whole sequence so far: 4 beats, 'repeat 2', 4 more beats and 'repeat 3' make (8 + 4) * 3 = 36
// beats.
bool Parser::Repeat(const Words& w) {
    long long times = 0;
    if (!Whole("repeat", w[1], 1, 256, times)) return false;
    if (m_seqBeats <= 0) return Fail("nothing to repeat: 'repeat' follows the 'seq' lines it repeats");
    const double span = m_seqBeats * BeatSeconds();
    const std::size_t count = m_sounds.size();
    std::size_t sequenced = 0;
    for (const PendingSound& p : m_sounds) sequenced += p.sequenced ? 1 : 0;
    // Worked out before anything is copied, so an excessive repeat costs no memory. With 10
    // sounds, 8 of them sequenced, 'repeat 4' gives 10 + 8 * 3 = 34.
    const std::size_t total = count + sequenced * static_cast<std::size_t>(times - 1);
    if (total > kMaxTrackSounds)
        return Fail("the repeats would make " + std::to_string(total) + " sounds in this track, more than " +
                    std::to_string(kMaxTrackSounds));
    for (long long k = 1; k < times; ++k) {
        // `count` was taken before the copying began, so the copies added here are not copied
        // again.
        for (std::size_t i = 0; i < count; ++i) {
            if (!m_sounds[i].sequenced) continue;
            // Copied out first because the push_back below may move the vector's storage.
            PendingSound copy = m_sounds[i];
            copy.sound.start += static_cast<double>(k) * span;
            m_sounds.push_back(copy);
        }
    }
    m_seqBeats *= static_cast<double>(times);
    return CheckSequenceFits();
}

bool Parser::Scatter(const Words& w) {
    PendingScatter s;
    s.line = m_line;
    long long count = 0;
    if (!Whole("scatter count", w[1], 1, 500, count)) return false;
    s.count = static_cast<long>(count);
    if (!Pitch(w[2], false, s.low) || !Pitch(w[3], false, s.high)) return false;
    if (s.low > s.high)
        return Fail("scatter's lowest pitch " + Quote(w[2]) + " is above its highest " + Quote(w[3]));
    if (!NumberIn("scatter tone length", w[4], 0.001, 10, s.seconds)) return false;
    // The starts are spread over the clip, so its length must be known and cannot be left to
    // follow from the sounds.
    if (!m_lengthGiven)
        return Fail("scatter needs the clip length: set 'length' or 'bars' before the first track");
    m_scatters.push_back(s);
    return true;
}

// A track holds one drone at most. As with Tone, whether '-' suits the wave is decided in
// CloseTrack.
bool Parser::DroneBed(const Words& w) {
    if (!m_out.loop) return Fail("'drone' needs a loop clip: add 'loop' before the first track");
    Recipe::Track& t = Current();
    if (t.drone) return Fail("track " + Quote(t.name) + " already has a drone");
    Recipe::Drone d;
    d.line = m_line;
    if (!Pitch(w[1], true, d.frequency)) return false;
    if (w.size() > 2 && !NumberIn("crossfade", w[2], 0.01, 5, d.crossfade)) return false;
    // The default crossfade is tested too, so a very short loop may need an explicit one. A 4 s
    // loop allows up to 2 s.
    if (d.crossfade > m_out.length / 2 + kTolerance)
        return Fail("crossfade " + Show(d.crossfade) + " s is longer than half the loop");
    t.drone = d;
    return true;
}

// Runs once, before the first track. 'loop' and the length may come in either order, so this is
// the earliest point at which a missing length is certain.
bool Parser::BeginTracks() {
    if (m_out.loop && !m_lengthGiven)
        return FailAt(m_loopLine, "a loop needs its length: set 'length' or 'bars'");
    return true;
}

// Settles the open track in a fixed order: shorten the sequenced gates, turn scatters into sounds,
// then check every sound and move it to the track. The checks need the final gates and must cover
// the scattered sounds as well.
bool Parser::CloseTrack() {
    m_inTrack = false;
    Recipe::Track& t = Current();
    if (m_sounds.empty() && m_scatters.empty() && !t.drone)
        return FailAt(t.line, "track " + Quote(t.name) + " has nothing to play");

    // A 0.5 s slot with a gate fraction of 0.8 sounds for 0.4 s. Tones and scatters state their
    // own length and keep it.
    for (PendingSound& p : m_sounds)
        if (p.sequenced) p.sound.gate *= t.gateFraction;

    // Seeded from the recipe's seed and the track's place in the list, so adding a track at the
    // end leaves the scatters of earlier ones as they were.
    Random rng(Random::Mix(m_out.seed, 0x5CA7ULL + m_out.tracks.size()));
    for (const PendingScatter& s : m_scatters) {
        const double span = Envelope(t.attack, t.decay, t.sustain, t.release, s.seconds).Length();
        // In a loop a sound may start anywhere. Otherwise the room shrinks by the sound's full
        // length, so a late start still ends inside the clip: 10 s with 0.5 s sounds leaves 9.5 s.
        const double room = m_out.loop ? m_out.length : m_out.length - span;
        if (room < 0)
            return FailAt(s.line,
                          "scatter sounds (" + Show(span) + " s with their release) do not fit in the clip");
        if (m_sounds.size() + static_cast<std::size_t>(s.count) > kMaxTrackSounds)
            return FailAt(s.line, "the scatters would make more than " + std::to_string(kMaxTrackSounds) +
                                      " sounds in this track");
        for (long i = 0; i < s.count; ++i) {
            PendingSound p;
            p.sound.line = s.line;
            p.sound.gate = s.seconds;
            // The start is drawn before the pitch. Swapping the two draws would change what
            // existing recipes with scatters sound like.
            p.sound.start = rng.Uniform() * room;
            // Spreads pitches evenly by octave, not by Hz: between 100 and 400 Hz a draw of 0.5
            // gives 100 * 2^(0.5 * 2) = 200 Hz.
            p.sound.frequency = s.low * std::exp2(rng.Uniform() * std::log2(s.high / s.low));
            m_sounds.push_back(p);
        }
    }
    m_scatters.clear();

    const bool pitched = t.wave != Wave::Noise;
    if (t.drone && pitched && t.drone->frequency <= 0)
        return FailAt(t.drone->line, "only a noise track plays without a pitch ('-')");
    for (const PendingSound& p : m_sounds) {
        const Recipe::Sound& s = p.sound;
        if (pitched && s.frequency <= 0)
            return FailAt(s.line, "only a noise track plays without a pitch ('-')");
        const double end = SoundEnd(t, s);
        // A loop only limits where a sound starts, so its end may lie past the loop's length. With
        // a given length the end must fit; with none, the latest end is remembered for Finish.
        if (m_out.loop) {
            if (s.start >= m_out.length - kTolerance)
                return FailAt(s.line, "sound starts at " + Show(s.start) + " s, after the end of the loop (" +
                                          Show(m_out.length) + " s)");
        } else if (m_lengthGiven) {
            if (end > m_out.length + kTolerance)
                return FailAt(s.line, "sound runs past the clip length (ends at " + Show(end) + " s of " +
                                          Show(m_out.length) + " s)");
        } else if (end > m_lastEnd) {
            m_lastEnd = end;
            m_lastEndLine = s.line;
        }
        t.sounds.push_back(s);
    }
    m_sounds.clear();
    return true;
}

bool Parser::Finish(int lastLine) {
    if (m_inTrack && !CloseTrack()) return false;
    if (m_out.tracks.empty()) return FailAt(lastLine < 1 ? 1 : lastLine, "the recipe has no tracks");
    if (!m_lengthGiven) {
        if (m_lastEnd > kMaxSeconds)
            return FailAt(m_lastEndLine, "the clip would last " + Show(m_lastEnd) + " s, longer than " +
                                             Show(kMaxSeconds) + " s");
        m_out.length = m_lastEnd;
    }
    return true;
}

}  // namespace

std::optional<RecipeError> RecipeParser::Parse(std::string_view text, Recipe& out) {
    // Clears whatever the caller's recipe held; the parser counts on starting without tracks, bars
    // or a tempo left from an earlier parse.
    out = Recipe{};
    return Parser(out).Run(text);
}

}  // namespace Oakhaven::Sfxsynth
