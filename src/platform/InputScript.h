#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector2.h"

namespace Velmora::Platform {

class World;

// Scripted input for headless runs and end-to-end tests (--input FILE):
//   {"events": [ {"frame": 10, "type": "down", "pos": [540, 960]},
//                {"frame": 30, "type": "tap", "target": "Canvas/Main/PlayButton"}, ... ]}
// Frames count from 1, the first World::Step. Positions are screen pixels, origin
// bottom-left; a "target" is an object path, standing for the centre of that object's
// rectangle on screen. "pointer" (a whole number, default 0) picks the pointer id of the
// pointer events.
//
// Every event expands into injections at these frames (f = its "frame"):
//   down / move / up   {"pos"}                        that pointer event at f
//   tap   {"pos" | "target"}                          down at f, up at f+1, same place
//   drag  {"from", "to", "frames": N}                 down at from at f; moves at f+1..f+N,
//         (from and to: a path or [x, y])            the k-th at from + (to - from) * k/N;
//                                                     up at to at f+N+1
//   hold  {"pos" | "target", "frames": N}             down at f, up at f+N, same place
//   key   {"key": "S"}                                press at f, release at f+1
//   quit                                              World::RequestQuit at f: the run ends
//                                                     in order after frame f (AppLeave::Quit)
//   background                                        World::NotifyAppLeave(Background) at f,
//                                                     as when the platform sends the app away
//   focus_lost / focus_gained                         World::SetFocused(false / true) at f, as
//                                                     the window's focus events do
//   census                                            logs "census: scene NAME, live objects N"
//                                                     at f (leak checks of long random runs)
// Targets of an event are resolved once, at the event's frame f, so a drag keeps its path
// while the dragged object follows the pointer. When a path finds nothing then, one error
// is logged and the whole event is skipped. Injections due at one frame go in the order of
// their events in the file. N is at least 1.
//
// Limits, so that a script written by hand or made by a tool can neither exhaust memory nor
// run for ever; past any of them the whole script is refused with an error naming the file
// and the JSON path:
//   kMaxFileBytes   the file: 16 MiB (a compact event takes about 80 bytes)
//   kMaxEvents      events in "events": 100,000 (a drag counts one, however long it is)
//   kMaxValues      JSON values in the whole file (each number, string, array and object
//                   counts one): 1,600,000; an event holds at most 11, so only junk passes it
//   kMaxFrame       the last frame at which anything may happen, the end of a drag or hold
//                   included: 1,000,000 (4.6 hours at 60 frames a second). A headless run
//                   without --frames lasts until the script's last frame, so this bounds it.
//   kMaxEventFrames "frames" of a drag or hold: 100,000
//   kMaxSteps       injections of all events together: 10,000,000 (a tap, hold or key makes 2,
//                   a drag over N frames N + 2, every other event 1)
// The file is read whole and refused when it is not a regular file (a folder, a FIFO, a
// device) or larger than kMaxFileBytes, before anything could block. Drags are not expanded
// into stored moves: a script costs memory by its events, not by its frames.
class InputScript {
public:
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static constexpr std::size_t kMaxEvents = 100000;
    static constexpr std::size_t kMaxValues = 16 * kMaxEvents;
    static constexpr long long kMaxFrame = 1000000;
    static constexpr int kMaxEventFrames = 100000;
    static constexpr long long kMaxSteps = 10000000;

    // Reads a script file. Every fault is appended to errors as "<file>: <JSON path>: <reason>";
    // when there is any, the script keeps no events and the result is false.
    bool Load(const std::filesystem::path& file, std::vector<std::string>& errors);
    // The same from text; fileName names the source in errors.
    bool LoadText(const std::string& text, std::string_view fileName, std::vector<std::string>& errors);

    // Injects everything due at this frame into the world's input; the app calls it just
    // before World::Step for that frame, for frames in increasing order. What was due at a
    // frame that was passed over is dropped.
    void Apply(World& world, long long frame);
    // The last frame at which anything is injected (0 for an empty script).
    long long LastFrame() const { return m_lastFrame; }
    bool Empty() const { return m_events.empty(); }

private:
    class ScriptReader;  // the table of event types and their keys, with the checks
    class ScriptCounter;  // counts events and values before a tree is built

    enum class Type { Down, Move, Up, Tap, Drag, Hold, Key, Quit, Census, Background, FocusLost, FocusGained };
    enum class Resolution : std::uint8_t { Pending, Ready, Skipped };
    // A position, or the path of the object whose rectangle centre it is.
    struct Spot {
        bool isPath = false;
        std::string path;
        Vector2 pos;
    };
    struct Event {
        long long frame = 0;
        Type type = Type::Quit;
        Resolution resolution = Resolution::Pending;
        int pointer = 0;
        int frames = 0;
        Spot a;  // pos, target or from
        Spot b;  // to
        std::string key;
        Vector2 resolvedA;
        Vector2 resolvedB;
    };
    // The next injection of one event: step 0 is its first, the last one ends it.
    struct Due {
        long long frame;
        std::uint32_t event;
        std::uint32_t step;
    };

    static std::uint32_t StepCount(const Event& event);
    static long long StepFrame(const Event& event, std::uint32_t step);
    // The first step of the event due at or after frame; false when none is left.
    static bool StepFrom(const Event& event, long long frame, std::uint32_t& step);
    void Schedule();
    void Clear();
    bool Resolve(World& world, std::uint32_t index);
    bool ResolveSpot(std::uint32_t index, World& world, const Spot& spot, const char* key, Vector2& out);
    void Inject(World& world, Event& event, std::uint32_t step);

    std::string m_fileName;
    std::vector<Event> m_events;
    // One entry per event with steps left, a heap by (frame, event): what is due pops first,
    // and events due at one frame pop in file order.
    std::vector<Due> m_due;
    long long m_lastFrame = 0;
};

}  // namespace Velmora::Platform
