#pragma once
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
class InputScript {
public:
    // Reads a script file. Every fault is appended to errors as "<file>: <JSON path>: <reason>";
    // when there is any, the script keeps no events and the result is false.
    bool Load(const std::filesystem::path& file, std::vector<std::string>& errors);
    // The same from text; fileName names the source in errors.
    bool LoadText(const std::string& text, std::string_view fileName, std::vector<std::string>& errors);

    // Injects everything due at this frame into the world's input; the app calls it just
    // before World::Step for that frame.
    void Apply(World& world, long long frame);
    // The last frame at which anything is injected (0 for an empty script).
    long long LastFrame() const;
    bool Empty() const { return m_events.empty(); }

private:
    class ScriptReader;  // the table of event types and their keys, with the checks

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
        int pointer = 0;
        int frames = 0;
        Spot a;  // pos, target or from
        Spot b;  // to
        std::string key;
        std::string where;  // JSON path of the event, for run-time errors
        Resolution resolution = Resolution::Pending;
        Vector2 resolvedA;
        Vector2 resolvedB;
    };
    // One injection: step 0 is the event's first, the last one ends it.
    struct Injection {
        long long frame;
        std::uint32_t event;
        std::uint32_t step;
    };

    // The injections of every event, by frame.
    void Schedule();
    bool Resolve(World& world, Event& event);
    bool ResolveSpot(World& world, const Event& event, const Spot& spot, const char* key, Vector2& out);
    void Inject(World& world, Event& event, std::uint32_t step);

    std::string m_fileName;
    std::vector<Event> m_events;
    std::vector<Injection> m_injections;  // by frame, then by event order
};

}  // namespace Velmora::Platform
