#include "platform/InputScript.h"

#include <algorithm>
#include <array>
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

class ScriptReader {
public:
    ScriptReader(std::string_view fileName, std::vector<std::string>& errors) : m_file(fileName), m_errors(errors) {}

    void Error(const std::string& path, const std::string& reason) {
        ++m_count;
        m_errors.push_back(path.empty() ? Concat({m_file, ": ", reason}) : Concat({m_file, ": ", path, ": ", reason}));
    }
    int Count() const { return m_count; }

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

    bool Position(const Json& j, const std::string& path, Vector2& out) {
        if (ReadPosition(j, out)) return true;
        Error(path, ExpectedGotText("an array of 2 numbers", Describe(j)));
        return false;
    }

    bool ObjectPath(const Json& j, const std::string& path, std::string& out) {
        if (j.is_string() && !j.get_ref<const std::string&>().empty()) {
            out = j.get<std::string>();
            return true;
        }
        Error(path, j.is_string() ? ExpectedGotText("an object path", "an empty string")
                                  : ExpectedGot("an object path", j));
        return false;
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

private:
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

struct TypeName {
    const char* name;
    int type;
    // The keys an event of this type may carry besides "frame" and "type".
    std::array<std::string_view, 4> keys;
};

}  // namespace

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
    if (!root.is_object()) {
        reader.Error("", ExpectedGot("an object {\"events\": [...]}", root));
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "events") reader.Error(ChildPath("", it.key()), "unknown field");
    auto eventsIt = root.find("events");
    if (eventsIt == root.end()) {
        reader.Error("/events", "missing");
        return false;
    }
    if (!eventsIt->is_array()) {
        reader.Error("/events", ExpectedGot("an array", *eventsIt));
        return false;
    }

    static const TypeName kTypes[] = {
        {"down", static_cast<int>(Type::Down), {"pos", "pointer"}},
        {"move", static_cast<int>(Type::Move), {"pos", "pointer"}},
        {"up", static_cast<int>(Type::Up), {"pos", "pointer"}},
        {"tap", static_cast<int>(Type::Tap), {"pos", "target", "pointer"}},
        {"drag", static_cast<int>(Type::Drag), {"from", "to", "frames", "pointer"}},
        {"hold", static_cast<int>(Type::Hold), {"pos", "target", "frames", "pointer"}},
        {"key", static_cast<int>(Type::Key), {"key"}},
        {"quit", static_cast<int>(Type::Quit), {}},
        {"census", static_cast<int>(Type::Census), {}},
        {"background", static_cast<int>(Type::Background), {}},
        {"focus_lost", static_cast<int>(Type::FocusLost), {}},
        {"focus_gained", static_cast<int>(Type::FocusGained), {}},
    };

    const Json& events = *eventsIt;
    std::vector<Event> parsed;
    parsed.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Json& j = events[i];
        const std::string where = Concat({"/events/", std::to_string(i)});
        if (!j.is_object()) {
            reader.Error(where, ExpectedGot("an object", j));
            continue;
        }
        Event ev;
        ev.where = where;

        auto frameIt = j.find("frame");
        double number = 0;
        if (frameIt == j.end()) reader.Error(where + "/frame", "missing");
        else if (reader.WholeNumber(*frameIt, where + "/frame", 1, kMaxFrame, number)) ev.frame = static_cast<long long>(number);

        const TypeName* type = nullptr;
        auto typeIt = j.find("type");
        if (typeIt == j.end()) {
            reader.Error(where + "/type", "missing");
        } else if (!typeIt->is_string()) {
            reader.Error(where + "/type", ExpectedGot("a string", *typeIt));
        } else {
            const std::string& name = typeIt->get_ref<const std::string&>();
            for (const TypeName& t : kTypes)
                if (name == t.name) type = &t;
            if (!type) reader.Error(where + "/type", Concat({"unknown value \"", name, "\""}));
        }
        if (!type) continue;  // the other keys mean nothing without a known type
        ev.type = static_cast<Type>(type->type);

        bool hasPos = false, hasTarget = false, hasFrom = false, hasTo = false, hasFrames = false, hasKey = false;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const std::string path = ChildPath(where, key);
            if (key == "frame" || key == "type") continue;
            bool allowed = std::any_of(type->keys.begin(), type->keys.end(),
                                       [&key](std::string_view k) { return !k.empty() && key == k; });
            if (!allowed) {
                reader.Error(path, "unknown field");
                continue;
            }
            const Json& v = it.value();
            if (key == "pos") {
                hasPos = true;
                reader.Position(v, path, ev.a.pos);
            } else if (key == "target") {
                hasTarget = true;
                ev.a.isPath = true;
                reader.ObjectPath(v, path, ev.a.path);
            } else if (key == "from" || key == "to") {
                Spot& spot = key == "from" ? ev.a : ev.b;
                (key == "from" ? hasFrom : hasTo) = true;
                if (v.is_string()) {
                    spot.isPath = true;
                    reader.ObjectPath(v, path, spot.path);
                } else if (!ScriptReader::ReadPosition(v, spot.pos)) {
                    reader.Error(path, ExpectedGotText("an object path or an array of 2 numbers",
                                                       ScriptReader::Describe(v)));
                }
            } else if (key == "frames") {
                hasFrames = true;
                if (reader.WholeNumber(v, path, 1, kMaxFrames, number)) ev.frames = static_cast<int>(number);
            } else if (key == "pointer") {
                if (reader.WholeNumber(v, path, 0, 1 << 30, number)) ev.pointer = static_cast<int>(number);
            } else if (key == "key") {
                hasKey = true;
                if (v.is_string() && !v.get_ref<const std::string&>().empty()) ev.key = v.get<std::string>();
                else
                    reader.Error(path, v.is_string() ? ExpectedGotText("a key name", "an empty string")
                                                     : ExpectedGot("a key name", v));
            }
        }

        switch (ev.type) {
            case Type::Down:
            case Type::Move:
            case Type::Up:
                if (!hasPos) reader.Error(where + "/pos", "missing");
                break;
            case Type::Tap:
            case Type::Hold:
                if (!hasPos && !hasTarget) reader.Error(where + "/pos", "missing (give pos or target)");
                if (hasPos && hasTarget) reader.Error(where + "/target", "give pos or target, not both");
                if (ev.type == Type::Hold && !hasFrames) reader.Error(where + "/frames", "missing");
                break;
            case Type::Drag:
                if (!hasFrom) reader.Error(where + "/from", "missing");
                if (!hasTo) reader.Error(where + "/to", "missing");
                if (!hasFrames) reader.Error(where + "/frames", "missing");
                break;
            case Type::Key:
                if (!hasKey) reader.Error(where + "/key", "missing");
                break;
            case Type::Quit:
            case Type::Census:
            case Type::Background:
            case Type::FocusLost:
            case Type::FocusGained: break;
        }
        parsed.push_back(std::move(ev));
    }
    if (reader.Count() > 0) return false;  // refused as a whole

    m_events = std::move(parsed);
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
    return true;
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
