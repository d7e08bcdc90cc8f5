#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Oakhaven::Sfxsynth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// A clip recipe as the parser leaves it: every time in seconds, every pitch in Hz, every
// sequence and scatter expanded into plain sounds, so rendering needs no musical knowledge.
struct Recipe {
    static constexpr int kSampleRate = 44100;

    struct Sound {
        double start = 0;      // seconds from the clip start
        double gate = 0;       // seconds held before the release begins
        double frequency = 0;  // Hz; 0 for a pitchless noise hit
        int line = 0;          // recipe line that asked for it
    };

    // A bed that sounds through the whole loop; its end is crossfaded into its start.
    struct Drone {
        double frequency = 0;
        double crossfade = 0.3;
        int line = 0;
    };

    struct Track {
        std::string name;
        int line = 0;
        Wave wave = Wave::Sine;
        double gain = 1;
        double attack = 0.005;
        double decay = 0.05;
        double sustain = 0.8;
        double release = 0.05;
        double pitchOffset = 0;  // semitones at the sound's start, gliding to 0
        double pitchTime = 0;    // seconds the glide takes
        double vibratoRate = 0;
        double vibratoDepth = 0;  // semitones
        double tremoloRate = 0;
        double tremoloDepth = 0;  // 0..1
        double lowpassFrom = 0;   // Hz; 0 = no low-pass
        double lowpassTo = 0;
        double highpassFrom = 0;  // Hz; 0 = no high-pass
        double highpassTo = 0;
        double resonance = 0.707;
        double wobbleRate = 0;
        double wobbleDepth = 0;  // octaves of cutoff swing
        double gateFraction = 0.9;
        std::vector<Sound> sounds;
        std::optional<Drone> drone;
    };

    double peakDb = -6;
    double length = 0;  // seconds; for one-shots the parser sets it to the end of the last sound
    double tempo = 0;   // beats per minute; 0 when the recipe has none
    int bars = 0;
    bool loop = false;
    std::uint64_t seed = 1;
    std::vector<Track> tracks;
};

}  // namespace Oakhaven::Sfxsynth
