/*
 * Reads a JSON script of input events and plays it into a World frame by frame. Loading runs in
 * stages: ScriptCounter limits the amount of data, JsonText builds the tree, ScriptReader checks
 * it and collects the faults, and Schedule queues one entry per event. Apply then takes the
 * entries due at a frame from that heap, resolves each event's points once and injects one step of
 * it. StepCount, StepFrame and Inject must agree on what an event's steps are, since both the
 * limits and the schedule are worked out from the first two.
 */
#include "platform/InputScript.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "platform/Json.h"
#include "platform/JsonTypeError.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/RegularFile.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace {

// Texts are joined by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about
// "literal" + std::string.
std::string Concat(std::initializer_list<std::string_view> parts) {
    // The sizes are summed first so that the appends below need no further allocation.
    std::size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : parts) out.append(p);
    return out;
}

// The JSON path of a key under parent, the key escaped as a JSON pointer token and made
// printable: it is the file's own text, bound for a log line.
std::string ChildPath(std::string_view parent, std::string_view key) {
    // A key "a/b" in the first event becomes "/events/0/a~1b"; left as it is, the slash would read
    // as one more level of nesting.
    std::string token;
    token.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else
            token.push_back(c);
    }
    return Concat({parent, "/", LogText::Printable(token)});
}

// The index counts from 0, so the third event is "/events/2".
std::string EventPath(std::size_t index) {
    return Concat({"/events/", std::to_string(index)});
}

std::string Number(long long n) {
    return std::to_string(n);
}

}  // namespace

// Reads and checks a script's JSON. Every fault becomes one line "<file>: <JSON path>: <reason>";
// reading goes on after a fault, so that one run lists them all.
class InputScript::ScriptReader {
public:
    // The error list belongs to the caller and may already hold lines from elsewhere. That is why
    // the reader keeps a count of its own, and LoadText judges by that count and not by the list's
    // size.
    ScriptReader(std::string_view fileName, std::vector<std::string>& errors) : m_file(fileName), m_errors(errors) {}

    // An empty path stands for the file as a whole and leaves the path part out of the line.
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
    // For example kFrames is 4, so its bit is 16. The seven keys fit the eight bits of KeySet; a
    // ninth key would need a wider type.
    static constexpr KeySet Bit(Key k) { return static_cast<KeySet>(1u << k); }

    // Ties a key's name to the member that checks its value and stores it in the event. A reader
    // reports a bad value itself, through Error.
    struct KeyReader {
        std::string_view name;
        void (ScriptReader::*read)(const Json& value, const std::string& path, Event& ev);
    };
    // The rules for one "type" word: which keys it may carry and which it must.
    struct EventType {
        std::string_view name;
        Type type;
        KeySet allowed;
        KeySet required;   // each one absent is reported missing
        bool posOrTarget;  // exactly one of "pos" and "target"
    };
    static const KeyReader kKeys[kKeyCount];
    static const EventType kTypes[];

    void ReadEvent(const Json& j, std::size_t index, std::vector<Event>& out);
    // The end of an event past kMaxFrame, at the key that makes it so.
    void CheckEnd(const Event& ev, const EventType& type, const std::string& where);
    const EventType* ReadType(const Json& j, const std::string& where);
    void ReadKeys(const Json& j, const EventType& type, const std::string& where, Event& ev);

    void ReadPos(const Json& v, const std::string& path, Event& ev) { Position(v, path, ev.a.pos); }
    void ReadTarget(const Json& v, const std::string& path, Event& ev) {
        ev.a.isPath = true;
        ObjectPath(v, path, ev.a.path);
    }
    void ReadFrom(const Json& v, const std::string& path, Event& ev) { PathOrPosition(v, path, ev.a); }
    void ReadTo(const Json& v, const std::string& path, Event& ev) { PathOrPosition(v, path, ev.b); }
    // The minimum of 1 puts a hold's release on a later frame than its press.
    void ReadFrames(const Json& v, const std::string& path, Event& ev) {
        double n = 0;
        if (WholeNumber(v, path, 1, kMaxEventFrames, n)) ev.frames = static_cast<int>(n);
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

    // Accepts a number by its value, not its spelling: 3.0 passes as 3 and 2.5 is refused. out is
    // written only on success, so the caller's cast to an integer type happens after the range
    // check.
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

    // An empty string gets a message of its own, because "got a string" would not tell the reader
    // what is wrong.
    void ObjectPath(const Json& j, const std::string& path, std::string& out) {
        if (j.is_string() && !j.get_ref<const std::string&>().empty())
            out = j.get<std::string>();
        else
            Error(path, j.is_string() ? ExpectedGotText("an object path", "an empty string")
                                      : ExpectedGot("an object path", j));
    }

    // The JSON kind decides the meaning: a string is an object path to look up when the event
    // plays, and anything else has to be a position.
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

    // Gives an array's length because that is often the fault: [1, 2, 3] for a position is
    // reported as "an array of 3 items".
    static std::string Describe(const Json& j) {
        if (j.is_array()) return Concat({"an array of ", std::to_string(j.size()), j.size() == 1 ? " item" : " items"});
        return JsonText::KindName(j);
    }

    static std::string Format(double d) {
        std::ostringstream s;
        // The default precision of 6 would print the pointer limit 1073741824 as 1.07374e+09; 15
        // digits keep it whole.
        s.precision(15);
        s << d;
        return s.str();
    }

    std::string m_file;
    std::vector<std::string>& m_errors;
    int m_count = 0;
    long long m_steps = 0;  // of the events read without a fault
};

// The rows must stay in the order of enum Key: ReadKeys turns a row's index into its bit, and a
// row out of place would check one key under another's rules.
const InputScript::ScriptReader::KeyReader InputScript::ScriptReader::kKeys[kKeyCount] = {
    {"pos", &ScriptReader::ReadPos},       {"target", &ScriptReader::ReadTarget},
    {"from", &ScriptReader::ReadFrom},     {"to", &ScriptReader::ReadTo},
    {"frames", &ScriptReader::ReadFrames}, {"pointer", &ScriptReader::ReadPointer},
    {"key", &ScriptReader::ReadKey},
};

// Columns: name, type, allowed keys, required keys, and whether exactly one of pos and target is
// needed. A tap requires nothing in the fourth column because the last one already demands its
// point; a hold needs "frames" as well.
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

// False means there was nothing to go through. Faults inside the list still give true, so the
// caller has to look at Count() too.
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
    for (std::size_t i = 0; i < events->size(); ++i) ReadEvent((*events)[i], i, out);
    // Checked once after the loop, so a script that is too long gets one line about it and not one
    // per event.
    if (m_steps > kMaxSteps)
        Error("/events",
              Concat({"the events make ", Number(m_steps), " injections, more than ", Number(kMaxSteps),
                      " (a tap, hold or key makes 2, a drag over N frames N + 2)"}));
    return true;
}

void InputScript::ScriptReader::ReadEvent(const Json& j, std::size_t index, std::vector<Event>& out) {
    const std::string where = EventPath(index);
    if (!j.is_object()) {
        Error(where, ExpectedGot("an object", j));
        return;
    }
    // Remembered so that the faults of this event can be told from those of earlier ones.
    const int faults = m_count;
    Event ev;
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
    // Past this point frame and frames are known to be in range, which the step arithmetic below
    // relies on.
    if (m_count != faults) return;
    // An event that ends too late is still counted and stored; the fault it records is enough for
    // LoadText to refuse the script.
    CheckEnd(ev, *type, where);
    m_steps += StepCount(ev);
    out.push_back(std::move(ev));
}

void InputScript::ScriptReader::CheckEnd(const Event& ev, const EventType& type, const std::string& where) {
    // Steps count from 0, so the last is StepCount - 1. A drag at frame 100 over 30 frames has 32
    // steps and ends at 131; a hold with the same numbers ends at 130.
    const long long end = StepFrame(ev, StepCount(ev) - 1);
    if (end <= kMaxFrame) return;
    // Types without "frames" can pass the limit too: a tap at kMaxFrame releases one frame later,
    // and then "frame" is the key to blame.
    const bool hasFrames = (type.allowed & Bit(kFrames)) != 0;
    Error(Concat({where, hasFrames ? "/frames" : "/frame"}),
          Concat({"the ", type.name, " ends at frame ", Number(end), ", past frame ", Number(kMaxFrame),
                  ", the last a script may reach"}));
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
    // The match is exact, letter case included. The pointer returned refers to the static table,
    // so it stays valid after the JSON is gone.
    const std::string& name = type->get_ref<const std::string&>();
    for (const EventType& t : kTypes)
        if (name == t.name) return &t;
    Error(where + "/type", Concat({"unknown value \"", LogText::Printable(name), "\""}));
    return nullptr;
}

void InputScript::ScriptReader::ReadKeys(const Json& j, const EventType& type, const std::string& where,
                                         Event& ev) {
    // Faults come in the file's order of keys, then what is missing.
    KeySet present = 0;
    // One pass over the event's own keys runs the matching readers and notes which keys were
    // there; the checks after it need the complete set.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "frame" || key == "type") continue;
        const std::string path = ChildPath(where, key);
        const KeyReader* reader = nullptr;
        // A key that exists but does not belong to this type, such as "pos" on a "key" event,
        // finds no reader and is reported just like a misspelt one.
        for (std::size_t k = 0; k < kKeyCount; ++k)
            if (key == kKeys[k].name && (type.allowed & Bit(static_cast<Key>(k)))) reader = &kKeys[k];
        if (!reader) {
            Error(path, "unknown field");
            continue;
        }
        // Set before the value is read, so a key with a bad value is reported for that value and
        // not as missing too.
        present |= Bit(static_cast<Key>(reader - kKeys));
        (this->*reader->read)(it.value(), path, ev);
    }
    // Neither and both are each a fault, and the two cases exclude each other, so at most one line
    // comes from here.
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

// Counts what a script holds while the text is parsed, before any tree is built, and stops
// at the first limit passed: the tree of a file full of tiny values would take many times
// the file's size.
class InputScript::ScriptCounter {
public:
    // Stays false when parsing ended on bad JSON, since only Stop fills in the reason.
    bool Passed() const { return !m_reason.empty(); }
    const std::string& Path() const { return m_path; }
    const std::string& Reason() const { return m_reason; }

    // The parser's calls, one per value, key and container end.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Json::number_integer_t) { return Value(); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Value(); }
    bool string(Json::string_t&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // At depth 1 with the root an object, a key names a root field. It is kept to recognise
    // "events" in Open and to say where a limit was passed.
    bool key(Json::string_t& key) {
        if (m_depth == 1) m_rootKey = key;
        return true;
    }
    // Bad JSON is the tree parser's to report, in its words.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // Runs for scalars and, through Open, for containers. False makes the parser stop at once.
    bool Value() {
        // Depth 2 inside the array means a direct element of it. Values within an event sit at
        // depth 3 or more, and the short-circuit keeps them out of the event count.
        if (m_inEvents && m_depth == 2 && ++m_events > kMaxEvents)
            return Stop("/events", Concat({"more than ", Number(kMaxEvents), " events"}));
        if (++m_values > kMaxValues) {
            // Names the nearest known place: the event being read, else the root key, else the
            // whole file. With three events begun the path is "/events/2".
            const std::string where = m_inEvents && m_events > 0       ? EventPath(m_events - 1)
                                      : m_depth >= 1 && m_rootIsObject ? ChildPath("", m_rootKey)
                                                                       : std::string();
            return Stop(where, Concat({"more than ", Number(kMaxValues),
                                       " JSON values in the file (an event holds at most 11)"}));
        }
        return true;
    }
    bool Open(bool array) {
        // Counted before the depth goes up, so a container counts as a value of its parent; this
        // is how an event object is seen at depth 2.
        if (!Value()) return false;
        if (m_depth == 0)
            m_rootIsObject = !array;
        else if (m_depth == 1 && array && m_rootIsObject && m_rootKey == "events")
            m_inEvents = true;
        ++m_depth;
        return true;
    }
    bool Close() {
        // Back at depth 1 a root field's container has just ended, so whatever follows lies
        // outside the events array.
        if (--m_depth == 1) m_inEvents = false;
        return true;
    }
    // Returns false so that a callback can record the limit and end the parse in one statement.
    bool Stop(std::string path, std::string reason) {
        m_path = std::move(path);
        m_reason = std::move(reason);
        return false;
    }

    std::size_t m_values = 0;
    std::size_t m_events = 0;
    int m_depth = 0;  // containers open
    bool m_rootIsObject = false;
    bool m_inEvents = false;  // inside the root's "events" array
    std::string m_rootKey;    // the root key whose value is being read
    std::string m_path, m_reason;
};

bool InputScript::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    RegularFile::Result read = RegularFile::Read(file, kMaxFileBytes);
    if (!read.Ok()) {
        // A failed load must not leave the previous script's events to be played.
        Clear();
        errors.push_back(Concat({file.string(), ": cannot read the file: ", read.reason}));
        return false;
    }
    return LoadText(read.bytes, file.string(), errors);
}

void InputScript::Clear() {
    m_events.clear();
    m_due.clear();
    m_lastFrame = 0;
}

// Replaces the current script or leaves it empty: the old events go first, and new ones are stored
// only after every check has passed.
bool InputScript::LoadText(const std::string& text, std::string_view fileName, std::vector<std::string>& errors) {
    m_fileName = std::string(fileName);
    Clear();
    ScriptReader reader(fileName, errors);

    ScriptCounter counter;
    // The result is not used, because false may mean a limit or bad JSON. Passed() tells the two
    // apart, and bad JSON goes on to the parser below.
    Json::sax_parse(text, &counter);
    if (counter.Passed()) {
        reader.Error(counter.Path(), counter.Reason());
        return false;
    }
    Json root;
    std::string parseError;
    if (!JsonText::Parse(text, root, &parseError)) {
        reader.Error("", Concat({"invalid JSON: ", parseError}));
        return false;
    }
    std::vector<Event> parsed;
    if (!reader.ReadEvents(root, parsed) || reader.Count() > 0) return false;  // refused as a whole
    // Schedule reads m_events, so the move has to come first.
    m_events = std::move(parsed);
    Schedule();
    return true;
}

// A tap, hold or key is a press and a release. A drag over N frames is a press, N moves and a
// release: 30 frames make 32 steps.
std::uint32_t InputScript::StepCount(const Event& ev) {
    switch (ev.type) {
        case Type::Tap:
        case Type::Hold:
        case Type::Key:
            return 2;
        case Type::Drag:
            return static_cast<std::uint32_t>(ev.frames) + 2;
        default:
            return 1;
    }
}

// A tap at frame 100 releases at 101; a hold at 100 with 30 frames releases at 130.
long long InputScript::StepFrame(const Event& ev, std::uint32_t step) {
    // Every step follows the one before by a frame, except a hold's release.
    return ev.frame + ((ev.type == Type::Hold && step == 1) ? ev.frames : static_cast<long long>(step));
}

// Finds the first step due at or after the given frame, or returns false when the whole event lies
// before it. A drag at 100 over 4 frames has steps at 100 to 105: frame 103 gives step 3, and 106
// gives false.
bool InputScript::StepFrom(const Event& ev, long long frame, std::uint32_t& step) {
    const std::uint32_t count = StepCount(ev);
    if (frame <= ev.frame) {
        step = 0;
        return true;
    }
    if (ev.type == Type::Hold) {
        // After the press just the release is left, however far ahead it is. For a hold from 100
        // to 130, frame 110 still gives step 1.
        step = 1;
        return frame <= StepFrame(ev, 1);
    }
    if (frame - ev.frame >= count) return false;
    step = static_cast<std::uint32_t>(frame - ev.frame);
    return true;
}

namespace {
// The heap's order: the entry due first (then the earlier event) comes out first.
template <class Due>
bool DueLater(const Due& x, const Due& y) {
    // The standard heap functions keep the greatest element in front, so the comparison is turned
    // round to bring the earliest there. The event index settles ties, so events of the same frame
    // play in the script's order.
    return x.frame != y.frame ? x.frame > y.frame : x.event > y.event;
}
}  // namespace

// Appends to m_due and raises m_lastFrame, so it relies on Clear having emptied both beforehand.
void InputScript::Schedule() {
    m_due.reserve(m_events.size());
    for (std::uint32_t e = 0; e < m_events.size(); ++e) {
        const Event& ev = m_events[e];
        m_due.push_back({ev.frame, e, 0});
        // The end of the event that finishes last, which need not be the last one in the list.
        m_lastFrame = std::max(m_lastFrame, StepFrame(ev, StepCount(ev) - 1));
    }
    std::make_heap(m_due.begin(), m_due.end(), DueLater<Due>);
}

void InputScript::Apply(World& world, long long frame) {
    // Each event has one entry, for its next step; it goes back in for the step after.
    while (!m_due.empty() && m_due.front().frame <= frame) {
        // Moves the front entry to the back of the vector, where it is edited in place. It is then
        // either removed or pushed into the heap again; until one of these is done, the vector as
        // a whole is not a heap.
        std::pop_heap(m_due.begin(), m_due.end(), DueLater<Due>);
        Due& due = m_due.back();
        Event& ev = m_events[due.event];
        std::uint32_t next = due.step + 1;
        if (due.frame < frame) {
            // A frame passed over: what was due then is dropped, the rest still comes.
            if (!StepFrom(ev, frame, next)) {
                // All of the event's steps lie before this frame, so nothing of it is left to
                // play.
                m_due.pop_back();
                continue;
            }
        } else {
            // Done once, at the first step that is injected. Later steps reuse the stored points,
            // so a release lands where the press did even if the object has moved. A skipped event
            // still runs through its steps but injects nothing.
            if (ev.resolution == Resolution::Pending)
                ev.resolution = Resolve(world, due.event) ? Resolution::Ready : Resolution::Skipped;
            if (ev.resolution == Resolution::Ready) Inject(world, ev, due.step);
        }
        // For a step just played, next falls on a later frame, so an event injects at most one
        // step per call. After a jump, next may be due at this very frame, and the loop then takes
        // it up again.
        if (next >= StepCount(ev)) {
            m_due.pop_back();
            continue;
        }
        due.step = next;
        due.frame = StepFrame(ev, next);
        std::push_heap(m_due.begin(), m_due.end(), DueLater<Due>);
    }
}

// Turns a spot into a point in world space. The key only serves the log line, which names the JSON
// field at fault.
bool InputScript::ResolveSpot(std::uint32_t index, World& world, const Spot& spot, const char* key,
                              Vector2& out) {
    if (!spot.isPath) {
        out = spot.pos;
        return true;
    }
    // Looked up while the script plays, not at load, so a path may name an object that appears
    // during the run.
    const SceneObject* object = world.FindByPath(spot.path);
    if (!object) {
        Log::Error(Concat({m_fileName, ": ", EventPath(index), "/", key, ": no object \"",
                           LogText::Printable(spot.path), "\" at frame ", Number(m_events[index].frame),
                           "; event skipped"}));
        return false;
    }
    const LayoutRect& rect = object->Rect();
    // The rectangle is in the object's local space, so its centre goes through the world matrix to
    // reach the space where pointers are injected.
    out = rect.WorldMatrix().Apply(rect.ComputedRect().Center());
    return true;
}

bool InputScript::Resolve(World& world, std::uint32_t index) {
    Event& ev = m_events[index];
    switch (ev.type) {
        case Type::Drag:
            // If "from" is not found, "to" is not tried, so a drag is skipped with one log line.
            return ResolveSpot(index, world, ev.a, "from", ev.resolvedA) &&
                   ResolveSpot(index, world, ev.b, "to", ev.resolvedB);
        case Type::Key:
        case Type::Quit:
        case Type::Census:
        case Type::Background:
        case Type::FocusLost:
        case Type::FocusGained: return true;
        default:
            // Down, move, up, tap and hold have a single point, kept in resolvedA.
            return ResolveSpot(index, world, ev.a, ev.a.isPath ? "target" : "pos", ev.resolvedA);
    }
}

// Plays one step. The meaning of step depends on the type and has to match StepCount; types with
// one step ignore it.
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
            // With n = 4, step 0 presses at the start, steps 1 to 3 move to 1/4, 1/2 and 3/4 of
            // the way, step 4 moves to the end and step 5 releases there.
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
            // The count covers tracked objects of the whole process, not just those of the active
            // scene.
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
