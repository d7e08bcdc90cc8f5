/*
 * Turns a note name into a frequency by way of a MIDI note number. Parse writes hz only when it
 * returns Ok.
 */
#include "sfxsynth/NotePitch.h"

#include <charconv>
#include <cmath>

namespace Oakhaven::Sfxsynth {

NotePitch::Result NotePitch::Parse(std::string_view name, double& hz) {
    if (name.size() < 2) return Result::NotANote;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return Result::NotANote;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b' && i + 1 < name.size()) {
        // A 'b' is a flat only if more text follows. The semitone may leave 0 to 11: Cb4 gives 60
        // - 1 = 59, the same note as B3.
        --semitone;
        ++i;
    }
    int octave = 0;
    const char* first = name.data() + i;
    const char* last = name.data() + name.size();
    const auto [end, ec] = std::from_chars(first, last, octave);
    if (ec == std::errc::result_out_of_range) return Result::OutOfRange;
    if (ec != std::errc() || end != last || first == last) return Result::NotANote;
    // A4 gives 12 * 5 + 9 = 69, which Frequency maps to 440. from_chars accepts a minus sign, so
    // C-1 parses, gives 0 and is out of range.
    const long midi = 12L * (octave + 1L) + semitone;
    if (midi < kLowest || midi > kHighest) return Result::OutOfRange;
    hz = Frequency(static_cast<int>(midi));
    return Result::Ok;
}

double NotePitch::Frequency(int midiNote) {
    return 440.0 * std::exp2((midiNote - 69) / 12.0);
}

}  // namespace Oakhaven::Sfxsynth
