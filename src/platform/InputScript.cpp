#include "platform/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "platform/Json.h"
#include "platform/JsonTypeError.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace {

// Long enough for any authored gesture, short enough that a typo cannot expand a drag
// into millions of moves.
constexpr double kMaxFrames = 100000;
// Frames past this could not be reached by a run and would overflow frame arithmetic.
constexpr double kMaxFrame = 1e12;

// Texts are joined by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about
// "literal" + std::string.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : parts) out.append(p);
    return out;
}

// The JSON path of a key under parent, the key escaped as a JSON pointer token.
std::string ChildPath(std::string_view parent, std::string_view key) {
    std::string out(parent);
    out.push_back('/');
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out.push_back(c);
    }
    return out;
}

}  // namespace

// Reads and checks a script's JSON. Every fault becomes one line "<file>: <JSON path>: <reason>";
// reading goes on after a fault, so that one run lists them all.
class InputScript::ScriptReader {
public:
    ScriptReader(std::string_view fileName, std::vector<std::string>& errors) : m_file(fileName), m_errors(errors) {}

    void Error(const std::string& path, const std::string& reason) {
        ++m_count;
        m_errors.push_back(path.empty() ? Concat({m_file, ": ", reason}) : Concat({m_file, ": ", path, ": ", reason}));
    }
    int Count() const { return m_count; }

    // The events of the root object {"events": [...]}; false when there is no list to read.
    bool ReadEvents(const Json& root, std::vector<Event>& out);

private:
    // The keys an event may carry besides "frame" and "type", in the order in which missing
    // ones are reported.
    enum Key : std::uint8_t { kPos, kTarget, kFrom, kTo, kFrames, kPointer, kKey, kKeyCount };
    using KeySet = std::uint8_t;  // a bit per Key
    static constexpr KeySet Bit(Key k) { return static_cast<KeySet>(1u << k); }

    struct KeyReader {
        std::string_view name;
        void (ScriptReader::*read)(const Json& value, const std::string& path, Event& ev);
    };
    struct EventType {
        std::string_view name;
        Type type;
        KeySet allowed;
        KeySet required;   // each one absent is reported missing
        bool posOrTarget;  // exactly one of "pos" and "target"
    };
    static const KeyReader kKeys[kKeyCount];
    static const EventType kTypes[];

    void ReadEvent(const Json& j, const std::string& where, std::vector<Event>& out);
    const EventType* ReadType(const Json& j, const std::string& where);
    void ReadKeys(const Json& j, const EventType& type, const std::string& where, Event& ev);

    void ReadPos(const Json& v, const std::string& path, Event& ev) { Position(v, path, ev.a.pos); }
    void ReadTarget(const Json& v, const std::string& path, Event& ev) {
        ev.a.isPath = true;
        ObjectPath(v, path, ev.a.path);
    }
    void ReadFrom(const Json& v, const std::string& path, Event& ev) { PathOrPosition(v, path, ev.a); }
    void ReadTo(const Json& v, const std::string& path, Event& ev) { PathOrPosition(v, path, ev.b); }
    void ReadFrames(const Json& v, const std::string& path, Event& ev) {
        double n = 0;
        if (WholeNumber(v, path, 1, kMaxFrames, n)) ev.frames = static_cast<int>(n);
    }
    void ReadPointer(const Json& v, const std::string& path, Event& ev) {
        double n = 0;
        if (WholeNumber(v, path, 0, 1 << 30, n)) ev.pointer = static_cast<int>(n);
    }
    void ReadKey(const Json& v, const std::string& path, Event& ev) {
        if (v.is_string() && !v.get_ref<const std::string&>().empty())
            ev.key = v.get<std::string>();
        else
            Error(path, v.is_string() ? ExpectedGotText("a key name", "an empty string")
                                      : ExpectedGot("a key name", v));
    }

    bool WholeNumber(const Json& j, const std::string& path, double min, double max, double& out) {
        if (!j.is_number()) {
            Error(path, ExpectedGot("a whole number", j));
            return false;
        }
        double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) {
            Error(path, ExpectedGotText("a whole number", "a fraction"));
            return false;
        }
        if (d < min || d > max) {
            Error(path, Concat({"expected a whole number from ", Format(min), " to ", Format(max)}));
            return false;
        }
        out = d;
        return true;
    }

    void Position(const Json& j, const std::string& path, Vector2& out) {
        if (!ReadPosition(j, out)) Error(path, ExpectedGotText("an array of 2 numbers", Describe(j)));
    }

    void ObjectPath(const Json& j, const std::string& path, std::string& out) {
        if (j.is_string() && !j.get_ref<const std::string&>().empty())
            out = j.get<std::string>();
        else
            Error(path, j.is_string() ? ExpectedGotText("an object path", "an empty string")
                                      : ExpectedGot("an object path", j));
    }

    void PathOrPosition(const Json& j, const std::string& path, Spot& spot) {
        if (j.is_string()) {
            spot.isPath = true;
            ObjectPath(j, path, spot.path);
        } else if (!ReadPosition(j, spot.pos)) {
            Error(path, ExpectedGotText("an object path or an array of 2 numbers", Describe(j)));
        }
    }

    static bool ReadPosition(const Json& j, Vector2& out) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
        double x = j[0].get<double>(), y = j[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    static std::string Describe(const Json& j) {
        if (j.is_array()) return Concat({"an array of ", std::to_string(j.size()), j.size() == 1 ? " item" : " items"});
        return JsonText::KindName(j);
    }

    static std::string Format(double d) {
        std::ostringstream s;
        s.precision(15);
        s << d;
        return s.str();
    }

    std::string m_file;
    std::vector<std::string>& m_errors;
    int m_count = 0;
};

const InputScript::ScriptReader::KeyReader InputScript::ScriptReader::kKeys[kKeyCount] = {
    {"pos", &ScriptReader::ReadPos},       {"target", &ScriptReader::ReadTarget},
    {"from", &ScriptReader::ReadFrom},     {"to", &ScriptReader::ReadTo},
    {"frames", &ScriptReader::ReadFrames}, {"pointer", &ScriptReader::ReadPointer},
    {"key", &ScriptReader::ReadKey},
};

const InputScript::ScriptReader::EventType InputScript::ScriptReader::kTypes[] = {
    {"down", Type::Down, Bit(kPos) | Bit(kPointer), Bit(kPos), false},
    {"move", Type::Move, Bit(kPos) | Bit(kPointer), Bit(kPos), false},
    {"up", Type::Up, Bit(kPos) | Bit(kPointer), Bit(kPos), false},
    {"tap", Type::Tap, Bit(kPos) | Bit(kTarget) | Bit(kPointer), 0, true},
    {"drag", Type::Drag, Bit(kFrom) | Bit(kTo) | Bit(kFrames) | Bit(kPointer),
     Bit(kFrom) | Bit(kTo) | Bit(kFrames), false},
    {"hold", Type::Hold, Bit(kPos) | Bit(kTarget) | Bit(kFrames) | Bit(kPointer), Bit(kFrames), true},
    {"key", Type::Key, Bit(kKey), Bit(kKey), false},
    {"quit", Type::Quit, 0, 0, false},
    {"census", Type::Census, 0, 0, false},
    {"background", Type::Background, 0, 0, false},
    {"focus_lost", Type::FocusLost, 0, 0, false},
    {"focus_gained", Type::FocusGained, 0, 0, false},
};

bool InputScript::ScriptReader::ReadEvents(const Json& root, std::vector<Event>& out) {
    if (!root.is_object()) {
        Error("", ExpectedGot("an object {\"events\": [...]}", root));
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "events") Error(ChildPath("", it.key()), "unknown field");
    auto events = root.find("events");
    if (events == root.end()) {
        Error("/events", "missing");
        return false;
    }
    if (!events->is_array()) {
        Error("/events", ExpectedGot("an array", *events));
        return false;
    }
    out.reserve(events->size());
    for (std::size_t i = 0; i < events->size(); ++i)
        ReadEvent((*events)[i], Concat({"/events/", std::to_string(i)}), out);
    return true;
}

void InputScript::ScriptReader::ReadEvent(const Json& j, const std::string& where, std::vector<Event>& out) {
    if (!j.is_object()) {
        Error(where, ExpectedGot("an object", j));
        return;
    }
    Event ev;
    ev.where = where;
    auto frame = j.find("frame");
    double number = 0;
    if (frame == j.end())
        Error(where + "/frame", "missing");
    else if (WholeNumber(*frame, where + "/frame", 1, kMaxFrame, number))
        ev.frame = static_cast<long long>(number);

    const EventType* type = ReadType(j, where);
    if (!type) return;  // the other keys mean nothing without a known type
    ev.type = type->type;
    ReadKeys(j, *type, where, ev);
    out.push_back(std::move(ev));
}

const InputScript::ScriptReader::EventType* InputScript::ScriptReader::ReadType(const Json& j,
                                                                                const std::string& where) {
    auto type = j.find("type");
    if (type == j.end()) {
        Error(where + "/type", "missing");
        return nullptr;
    }
    if (!type->is_string()) {
        Error(where + "/type", ExpectedGot("a string", *type));
        return nullptr;
    }
    const std::string& name = type->get_ref<const std::string&>();
    for (const EventType& t : kTypes)
        if (name == t.name) return &t;
    Error(where + "/type", Concat({"unknown value \"", name, "\""}));
    return nullptr;
}

void InputScript::ScriptReader::ReadKeys(const Json& j, const EventType& type, const std::string& where,
                                         Event& ev) {
    // Faults come in the file's order of keys, then what is missing.
    KeySet present = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "frame" || key == "type") continue;
        const std::string path = ChildPath(where, key);
        const KeyReader* reader = nullptr;
        for (std::size_t k = 0; k < kKeyCount; ++k)
            if (key == kKeys[k].name && (type.allowed & Bit(static_cast<Key>(k)))) reader = &kKeys[k];
        if (!reader) {
            Error(path, "unknown field");
            continue;
        }
        present |= Bit(static_cast<Key>(reader - kKeys));
        (this->*reader->read)(it.value(), path, ev);
    }
    if (type.posOrTarget) {
        const bool pos = present & Bit(kPos), target = present & Bit(kTarget);
        if (!pos && !target) Error(where + "/pos", "missing (give pos or target)");
        if (pos && target) Error(where + "/target", "give pos or target, not both");
    }
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        const KeySet bit = Bit(static_cast<Key>(k));
        if ((type.required & bit) && !(present & bit)) Error(Concat({where, "/", kKeys[k].name}), "missing");
    }
}

bool InputScript::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        m_events.clear();
        m_injections.clear();
        errors.push_back(file.string() + ": cannot read the file");
        return false;
    }
    return LoadText(text.str(), file.string(), errors);
}

bool InputScript::LoadText(const std::string& text, std::string_view fileName, std::vector<std::string>& errors) {
    m_fileName = std::string(fileName);
    m_events.clear();
    m_injections.clear();
    ScriptReader reader(fileName, errors);

    Json root;
    std::string parseError;
    if (!JsonText::Parse(text, root, &parseError)) {
        reader.Error("", Concat({"invalid JSON: ", parseError}));
        return false;
    }
    std::vector<Event> parsed;
    if (!reader.ReadEvents(root, parsed) || reader.Count() > 0) return false;  // refused as a whole
    m_events = std::move(parsed);
    Schedule();
    return true;
}

void InputScript::Schedule() {
    for (std::uint32_t e = 0; e < m_events.size(); ++e) {
        const Event& ev = m_events[e];
        std::uint32_t steps = 1;
        if (ev.type == Type::Tap || ev.type == Type::Hold || ev.type == Type::Key) steps = 2;
        else if (ev.type == Type::Drag) steps = static_cast<std::uint32_t>(ev.frames) + 2;
        for (std::uint32_t s = 0; s < steps; ++s) {
            // Every step follows the one before by a frame, except a hold's release.
            long long offset = (ev.type == Type::Hold && s == 1) ? ev.frames : s;
            m_injections.push_back({ev.frame + offset, e, s});
        }
    }
    std::stable_sort(m_injections.begin(), m_injections.end(),
                     [](const Injection& x, const Injection& y) { return x.frame < y.frame; });
}

long long InputScript::LastFrame() const { return m_injections.empty() ? 0 : m_injections.back().frame; }

void InputScript::Apply(World& world, long long frame) {
    auto it = std::lower_bound(m_injections.begin(), m_injections.end(), frame,
                               [](const Injection& i, long long f) { return i.frame < f; });
    for (; it != m_injections.end() && it->frame == frame; ++it) {
        Event& ev = m_events[it->event];
        if (ev.resolution == Resolution::Pending) ev.resolution = Resolve(world, ev) ? Resolution::Ready : Resolution::Skipped;
        if (ev.resolution == Resolution::Skipped) continue;
        Inject(world, ev, it->step);
    }
}

bool InputScript::ResolveSpot(World& world, const Event& ev, const Spot& spot, const char* key, Vector2& out) {
    if (!spot.isPath) {
        out = spot.pos;
        return true;
    }
    const SceneObject* object = world.FindByPath(spot.path);
    if (!object) {
        Log::Error(Concat({m_fileName, ": ", ev.where, "/", key, ": no object \"", spot.path, "\" at frame ",
                           std::to_string(ev.frame), "; event skipped"}));
        return false;
    }
    const LayoutRect& rect = object->Rect();
    out = rect.WorldMatrix().Apply(rect.ComputedRect().Center());
    return true;
}

bool InputScript::Resolve(World& world, Event& ev) {
    switch (ev.type) {
        case Type::Drag:
            return ResolveSpot(world, ev, ev.a, "from", ev.resolvedA) && ResolveSpot(world, ev, ev.b, "to", ev.resolvedB);
        case Type::Key:
        case Type::Quit:
        case Type::Census:
        case Type::Background:
        case Type::FocusLost:
        case Type::FocusGained: return true;
        default: return ResolveSpot(world, ev, ev.a, ev.a.isPath ? "target" : "pos", ev.resolvedA);
    }
}

void InputScript::Inject(World& world, Event& ev, std::uint32_t step) {
    PointerInput& pointers = world.Pointers();
    switch (ev.type) {
        case Type::Down: pointers.Down(ev.pointer, ev.resolvedA); break;
        case Type::Move: pointers.Move(ev.pointer, ev.resolvedA); break;
        case Type::Up: pointers.Up(ev.pointer, ev.resolvedA); break;
        case Type::Tap:
        case Type::Hold:
            if (step == 0) pointers.Down(ev.pointer, ev.resolvedA);
            else pointers.Up(ev.pointer, ev.resolvedA);
            break;
        case Type::Drag: {
            const auto n = static_cast<std::uint32_t>(ev.frames);
            if (step == 0) pointers.Down(ev.pointer, ev.resolvedA);
            else if (step > n) pointers.Up(ev.pointer, ev.resolvedB);
            // The last move lands exactly on the end point, free of rounding.
            else if (step == n) pointers.Move(ev.pointer, ev.resolvedB);
            else pointers.Move(ev.pointer, Vector2::Lerp(ev.resolvedA, ev.resolvedB, static_cast<float>(step) / static_cast<float>(n)));
            break;
        }
        case Type::Key:
            if (step == 0) world.Keys().Press(ev.key);
            else world.Keys().Release(ev.key);
            break;
        case Type::Quit: world.RequestQuit(); break;
        case Type::Census:
            Log::Info(Concat({"census: scene ", world.Scenes().ActiveSceneName(), ", live objects ",
                              std::to_string(Tracked::LiveCount())}));
            break;
        // The same entry points as the platform's own events (SdlEventPump).
        case Type::Background: world.NotifyAppLeave(AppLeave::Background); break;
        case Type::FocusLost: world.SetFocused(false); break;
        case Type::FocusGained: world.SetFocused(true); break;
    }
}

}  // namespace Velmora::Platform
