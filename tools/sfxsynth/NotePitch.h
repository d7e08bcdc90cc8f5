#pragma once

#include <string_view>

namespace Oakhaven::Sfxsynth {

// Note names as a scene designer writes them: C4, F#3, Bb5 (equal temperament, A4 = 440 Hz).
class NotePitch {
public:
    static constexpr int kLowest = 12;    // C0
    static constexpr int kHighest = 119;  // B8

    enum class Result { Ok, NotANote, OutOfRange };

    static Result Parse(std::string_view name, double& hz);
    static double Frequency(int midiNote);
};

}  // namespace Oakhaven::Sfxsynth
