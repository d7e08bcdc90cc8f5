/*
 * Reads typed fields from JSON, writes them back and deep-copies them, all from one field list per
 * record type. ReadFields, WriteFields and CopyFields each run a different visitor through a
 * record's Fields; the visitor hands each member to FieldCodec, which picks the treatment by type
 * at compile time and comes back to those functions for nested records. A value that cannot be
 * read is reported through ReadContext and the member keeps what it held, except in enumerations
 * that keep unknown values. Handles are not resolved on the spot: they queue a PendingReference
 * whose bind writes the field later.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Color.h"
#include "platform/EnumNames.h"
#include "platform/FieldContext.h"
#include "platform/Handle.h"
#include "platform/Json.h"
#include "platform/JsonTypeError.h"
#include "platform/LayoutRectRef.h"
#include "platform/ObjectTemplate.h"
#include "platform/Rect.h"
#include "platform/SceneObject.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

// One description per type: a record or behaviour lists its fields once,
//   template <class V> void Fields(V& v) { Base::Fields(v); v("m_screenId", m_screenId); }
// and that list drives reading scene files and saved records, template copies and writing JSON.

namespace Velmora::Platform {

// The visitor HasFields tries on a type. It accepts a member of whatever type, so the test asks
// for a Fields that takes a visitor, not whether each member has a codec.
struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&) {}
};

// T is taken as non-const because one Fields serves reading too, which must change the members.
// Writing and copying therefore cast const away before calling it.
template <class T>
concept HasFields = requires(T& t, FieldProbe& p) { t.Fields(p); };

// Declared ahead of its definition because the visitors below call it, while its own record branch
// calls back into the functions built on those visitors.
template <class T>
struct FieldCodec;

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
// Marks the fields that FieldCodec handles element by element, whatever their allocator.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

namespace FieldDetail {

// Integers are accepted too, but a large one may be rounded by the conversion to double, so
// whole-number fields go through ReadWholeNumber instead.
inline bool ReadNumber(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}

// Whether d becomes a finite T: a float field given 1e308 would otherwise hold infinity, and
// be written back as null.
template <class T>
constexpr bool FitsFloat(double d) {
    if constexpr (std::is_same_v<T, float>) {
        // Halfway between the largest float and the next power of two: below it, d rounds to a
        // finite float. The largest float, written as its shortest decimal and read back as a
        // double, lies a little above that float but below this.
        constexpr double kLimit = 0x1.ffffffp127;
        // Both comparisons are false for NaN, so it is rejected here along with values that are
        // too large.
        return d > -kLimit && d < kLimit;
    } else {
        return std::isfinite(d);
    }
}

// The silent counterpart of ReadNumberArray: the caller learns only that the read failed. Checking
// and storing are separate passes, so a bad last element does not leave out half written.
template <class T>
bool ReadFloats(const Json& j, T* out, std::size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!j[i].is_number() || !FitsFloat<T>(j[i].get<double>())) return false;
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<T>(j[i].get<double>());
    return true;
}

// count numbers into out; otherwise the reason, at the field or at the offending element.
template <class T>
bool ReadNumberArray(const Json& j, T* out, std::size_t count, ReadContext& ctx, const std::string& path) {
    if (!j.is_array() || j.size() != count) {
        ctx.Error(path, ExpectedGotShape("an array of " + std::to_string(count) + " numbers", j));
        return false;
    }
    // Every element is checked before the first is stored, so out is either filled completely or
    // untouched. The message points at the element: a string in third place under "/pos" is
    // reported at "/pos/2".
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            ctx.Error(path + "/" + std::to_string(i), ExpectedGot("a number", j[i]));
            return false;
        }
        if (!FitsFloat<T>(j[i].get<double>())) {
            ctx.Error(path + "/" + std::to_string(i), "number out of range");
            return false;
        }
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<T>(j[i].get<double>());
    return true;
}

// Whole numbers exactly: 64-bit values do not survive a trip through double.
enum class WholeNumber { Ok, NotANumber, Fraction, OutOfRange };

// Stores into out only on Ok. Integers are compared with the limits of T in their own 64-bit type;
// a number held as a double is accepted if it has no fraction, so 3.0 reads as 3.
template <class T>
WholeNumber ReadWholeNumber(const Json& j, T& out) {
    using Limits = std::numeric_limits<T>;
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // signed 64-bit maximum would not survive being fetched as int64.
    if (j.is_number_unsigned()) {
        std::uint64_t v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) return WholeNumber::OutOfRange;
        out = static_cast<T>(v);
        return WholeNumber::Ok;
    }
    if (j.is_number_integer()) {
        std::int64_t v = j.get<std::int64_t>();
        bool fits;
        // The signed and unsigned cases are split because casting a negative v to uint64 would
        // wrap to a huge number; the unsigned branch tests v >= 0 before it casts.
        if constexpr (std::is_signed_v<T>)
            fits = v >= static_cast<std::int64_t>(Limits::lowest()) &&
                   v <= static_cast<std::int64_t>(Limits::max());
        else
            fits = v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max());
        if (!fits) return WholeNumber::OutOfRange;
        out = static_cast<T>(v);
        return WholeNumber::Ok;
    }
    if (!j.is_number()) return WholeNumber::NotANumber;
    double d = j.get<double>();
    // 3.5 stops here. An infinity equals its own floor and passes, to be caught by the range test
    // that follows.
    if (d != std::floor(d)) return WholeNumber::Fraction;
    // [-2^63, 2^63) holds every value that can be converted without overflow.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return WholeNumber::OutOfRange;
    // Goes round once more as a JSON integer, so that the limits of T are applied in one place:
    // 300.0 for an 8-bit field becomes 300 and comes back as OutOfRange. The second call takes an
    // integer branch, so it cannot recurse further.
    Json exact = static_cast<std::int64_t>(d);
    return ReadWholeNumber(exact, out);
}

// The value of one hex digit in either case, or -1, which callers must test before combining two
// digits: 'b' gives 11.
inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHexColor(std::string_view text, Color& out);
std::string ColorToHexText(const Color& c);

// One reader per kind of value: each reads j into out, or says at path why it cannot and
// leaves out as it was.

inline void ReadBool(const Json& j, bool& out, ReadContext& ctx, const std::string& path) {
    if (j.is_boolean())
        out = j.get<bool>();
    else
        ctx.Error(path, ExpectedGot("a boolean", j));
}

// Translates each outcome of ReadWholeNumber into its own message, so that 2.5 is called a
// fraction rather than a wrong type.
template <class T>
void ReadWhole(const Json& j, T& out, ReadContext& ctx, const std::string& path) {
    T v{};
    switch (ReadWholeNumber(j, v)) {
        case WholeNumber::Ok:
            out = v;
            break;
        case WholeNumber::NotANumber:
            ctx.Error(path, ExpectedGot("a whole number", j));
            break;
        case WholeNumber::Fraction:
            ctx.Error(path, ExpectedGotText("a whole number", "a fraction"));
            break;
        case WholeNumber::OutOfRange:
            ctx.Error(path, "number out of range");
            break;
    }
}

// The range is checked on the double, before narrowing: 1e308 fits a double field but is refused
// for a float.
template <class T>
void ReadFloat(const Json& j, T& out, ReadContext& ctx, const std::string& path) {
    double d = 0;
    if (!ReadNumber(j, d))
        ctx.Error(path, ExpectedGot("a number", j));
    else if (!FitsFloat<T>(d))
        ctx.Error(path, "number out of range");
    else
        out = static_cast<T>(d);
}

inline void ReadString(const Json& j, std::string& out, ReadContext& ctx, const std::string& path) {
    if (j.is_string())
        out = j.get<std::string>();
    else
        ctx.Error(path, ExpectedGot("a string", j));
}

// By name or by number. What cannot be read leaves the default, or for an enumeration that
// keeps unknown values, a value that is none of the named ones.
template <class T>
void ReadEnum(const Json& j, T& out, ReadContext& ctx, const std::string& path) {
    // Reports first, then overwrites the field only for enumerations that keep unknown values; for
    // the others the second argument is dropped and the default stays.
    auto unreadable = [&](std::string reason, T unknown) {
        ctx.Error(path, reason);
        if constexpr (KeepsUnknownEnum<T>) out = unknown;
    };
    if (j.is_string()) {
        if (auto v = EnumFromName<T>(j.get<std::string>()))
            out = *v;
        else
            unreadable("unknown value \"" + j.get<std::string>() + "\"", EnumOutside<T>());
    } else if (j.is_number()) {
        long long n = 0;
        // Read as a 64-bit integer rather than as E's own type, so that a number too large for E
        // still reaches the unknown-value branch with its digits intact. A whole double such as
        // 1.0 counts as 1.
        WholeNumber got = ReadWholeNumber(j, n);
        if (got == WholeNumber::Fraction)
            unreadable(ExpectedGotText("a name or a whole number", "a fraction"), EnumOutside<T>());
        else if (got != WholeNumber::Ok)
            unreadable("unknown value " + JsonText::Dump(j), EnumOutside<T>());
        else if (auto v = EnumFromNumber<T>(n))
            out = *v;
        else
            unreadable("unknown value " + std::to_string(n), EnumUnknown<T>(n));
    } else {
        unreadable(ExpectedGot("a name or a number", j), EnumOutside<T>());
    }
}

// v starts uninitialised and may be used only when ReadNumberArray returns true. This holds for
// the two overloads below as well.
inline void ReadNumbers(const Json& j, Vector2& out, ReadContext& ctx, const std::string& path) {
    float v[2];
    if (ReadNumberArray(j, v, 2, ctx, path)) out = {v[0], v[1]};
}
inline void ReadNumbers(const Json& j, Vector3& out, ReadContext& ctx, const std::string& path) {
    float v[3];
    if (ReadNumberArray(j, v, 3, ctx, path)) out = {v[0], v[1], v[2]};
}
// The order of the four numbers must stay the same as in FieldCodec's Write, or a saved rectangle
// would not read back as itself.
inline void ReadNumbers(const Json& j, Rect& out, ReadContext& ctx, const std::string& path) {
    float v[4];
    if (ReadNumberArray(j, v, 4, ctx, path)) out = {v[0], v[1], v[2], v[3]};
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
void ReadColor(const Json& j, Color& out, ReadContext& ctx, const std::string& path);
// A template path, checked by the context when it can be.
void ReadTemplate(const Json& j, ObjectTemplate& out, ReadContext& ctx, const std::string& path);

}  // namespace FieldDetail

// Reads each named field from a JSON object; in strict mode it reports keys no field owns.
class FieldReader {
public:
    // The path is only viewed: it must outlive the reader (callers pass their own path).
    FieldReader(const Json& object, ReadContext& ctx, std::string_view path) : m_object(object), m_ctx(ctx), m_path(path) {}

    template <class T>
    void operator()(std::string_view name, T& member) {
        // Only a view is stored, so the characters of name must outlive the reader; string
        // literals in a Fields list do.
        if (m_ctx.Strict()) m_names.push_back(name);  // only strict reading reports unknown keys
        // A missing key is not an error in either mode: the member keeps the value it had before
        // the read.
        auto it = m_object.find(name);
        if (it == m_object.end()) return;
        // One buffer for every field's path: saved files hold tens of thousands of fields.
        m_childPath.assign(m_path).append("/").append(name);
        // m_childPath is overwritten by the next field, so whatever needs the path after Read
        // returns must copy it, as PendingReference does. A nested reader may view it meanwhile,
        // since it builds its own paths in a buffer of its own.
        FieldCodec<T>::Read(*it, member, m_ctx, m_childPath);
    }

    // Keys that no field claimed, except those in allowed (object-level keys such as "type").
    void ReportUnknown(std::initializer_list<std::string_view> allowed = {}) const {
        // Meaningful only after the record's Fields has run with this reader: until then m_names
        // is empty and each key not in allowed would be reported.
        if (!m_ctx.Strict()) return;
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            bool known = false;
            for (std::string_view n : m_names) known = known || n == it.key();
            for (std::string_view n : allowed) known = known || n == it.key();
            if (!known) m_ctx.Error(std::string(m_path) + "/" + it.key(), "unknown field");
        }
    }

private:
    const Json& m_object;
    ReadContext& m_ctx;
    std::string_view m_path;
    std::string m_childPath;
    std::vector<std::string_view> m_names;
};

// Adds one key per visited member to a JSON object owned by the caller, which must outlive the
// writer. Two members listed under one name would share a key, and the later would win.
class FieldWriter {
public:
    explicit FieldWriter(Json& out) : m_out(out) {}
    template <class T>
    void operator()(std::string_view name, const T& member) {
        m_out[std::string(name)] = FieldCodec<T>::Write(member);
    }

private:
    Json& m_out;
};

// Two passes over the same type's field list: collect the original's members, then copy
// into the copy's members in the same order.
class FieldAddressCollector {
public:
    // The type is dropped here and recovered by position in FieldCopier, so the order of the
    // addresses is all that links the two passes.
    template <class T>
    void operator()(std::string_view, T& member) {
        m_addresses.push_back(&member);
    }
    std::vector<void*> m_addresses;
};

// Walks the copy's members while stepping through the collected addresses of the original's. The
// vector is held by reference, so the collector must outlive the copier.
class FieldCopier {
public:
    FieldCopier(const std::vector<void*>& sources, CopyContext& ctx) : m_sources(sources), m_ctx(ctx) {}
    template <class T>
    void operator()(std::string_view, T& member) {
        // The cast is right only because both passes run the same Fields: entry n was taken from a
        // member of the same type T. A Fields that listed members depending on the record's state
        // could pair different types, or run past the end.
        const T& src = *static_cast<const T*>(m_sources[m_next++]);
        FieldCodec<T>::Copy(src, member, m_ctx);
    }

private:
    const std::vector<void*>& m_sources;
    std::size_t m_next = 0;
    CopyContext& m_ctx;
};

// Reads the keys present in j over the record's current values. A non-object leaves the record
// alone.
template <class T>
void ReadFields(const Json& j, T& record, ReadContext& ctx, const std::string& path) {
    if (!j.is_object()) {
        // Counted apart from the message because Error records nothing when no error list is set,
        // while the count still tells the caller that the data has the wrong shape.
        ++ctx.structuralErrors;
        ctx.Error(path, ExpectedGot("an object", j));
        return;
    }
    FieldReader reader(j, ctx, path);
    record.Fields(reader);
    reader.ReportUnknown();
}

template <class T>
Json WriteFields(const T& record) {
    // Created as an object up front, since a default Json is null: a record without fields is then
    // written as {} and can be read back.
    Json out = Json::object();
    FieldWriter writer(out);
    // FieldWriter takes members by const reference, so the cast does not lead to a change of the
    // record.
    const_cast<T&>(record).Fields(writer);
    return out;
}

// Copies member by member rather than by assignment, so that handles, also those inside nested
// records and lists, pass through the remapping in ctx.
template <class T>
void CopyFields(const T& src, T& dst, CopyContext& ctx) {
    FieldAddressCollector collector;
    const_cast<T&>(src).Fields(collector);
    FieldCopier copier(collector.m_addresses, ctx);
    dst.Fields(copier);
}

// ---- codecs ----

template <class T>
struct FieldCodec {
    // The order of the tests matters: bool is itself an integral type and must be caught first, or
    // true and false would be refused as not being whole numbers. Handle and LayoutRectRef do not
    // come here; they have specialisations below. The final assertion depends on T, so it fires
    // only for a type that reaches it.
    static void Read(const Json& j, T& out, ReadContext& ctx, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>)
            FieldDetail::ReadBool(j, out, ctx, path);
        else if constexpr (std::is_integral_v<T>)
            FieldDetail::ReadWhole(j, out, ctx, path);
        else if constexpr (std::is_floating_point_v<T>)
            FieldDetail::ReadFloat(j, out, ctx, path);
        else if constexpr (std::is_same_v<T, std::string>)
            FieldDetail::ReadString(j, out, ctx, path);
        else if constexpr (std::is_enum_v<T> && NamedEnum<T>)
            FieldDetail::ReadEnum(j, out, ctx, path);
        else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                           std::is_same_v<T, Rect>)
            FieldDetail::ReadNumbers(j, out, ctx, path);
        else if constexpr (std::is_same_v<T, Color>)
            FieldDetail::ReadColor(j, out, ctx, path);
        else if constexpr (std::is_same_v<T, ObjectTemplate>)
            FieldDetail::ReadTemplate(j, out, ctx, path);
        else if constexpr (IsVector<T>::value)
            ReadList(j, out, ctx, path);
        else if constexpr (HasFields<T>)
            ReadRecord(j, out, ctx, path);
        else
            static_assert(sizeof(T) == 0, "no field codec for this type");
    }

    // The mirror of Read: what each branch produces has to be a form that the matching reader
    // accepts.
    static Json Write(const T& v) {
        if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string>) {
            return v;
        } else if constexpr (std::is_same_v<T, float>) {
            return JsonText::FromFloat(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            // JSON has no way to write infinity or NaN, so they become null.
            return std::isfinite(v) ? Json(v) : Json(nullptr);
        } else if constexpr (std::is_enum_v<T> && NamedEnum<T>) {
            std::string_view name = EnumName(v);
            // A value without a name is written as its number: 7 in an enumeration named up to 2
            // gives 7, which ReadEnum keeps when the enumeration keeps unknown values.
            return name.empty() ? Json(static_cast<int>(v)) : Json(std::string(name));
        } else if constexpr (std::is_same_v<T, Vector2>) {
            return Json::array({JsonText::FromFloat(v.x), JsonText::FromFloat(v.y)});
        } else if constexpr (std::is_same_v<T, Vector3>) {
            return Json::array({JsonText::FromFloat(v.x), JsonText::FromFloat(v.y), JsonText::FromFloat(v.z)});
        } else if constexpr (std::is_same_v<T, Rect>) {
            return Json::array({JsonText::FromFloat(v.x), JsonText::FromFloat(v.y), JsonText::FromFloat(v.width),
                                JsonText::FromFloat(v.height)});
        } else if constexpr (std::is_same_v<T, Color>) {
            // Each channel is reduced to eight bits, so a colour may shift slightly over a save:
            // 0.5 is written as 80 and reads back as 128/255, about 0.502.
            return FieldDetail::ColorToHexText(v);
        } else if constexpr (std::is_same_v<T, ObjectTemplate>) {
            return v.path;
        } else if constexpr (IsVector<T>::value) {
            Json arr = Json::array();
            for (const auto& e : v) arr.push_back(FieldCodec<typename T::value_type>::Write(e));
            return arr;
        } else if constexpr (HasFields<T>) {
            return WriteFields(v);
        } else {
            static_assert(sizeof(T) == 0, "no field codec for this type");
        }
    }

    // Lists and records are taken apart because plain assignment would leave the handles inside
    // them pointing at the original's objects. The remaining types hold nothing to remap here and
    // are assigned.
    static void Copy(const T& src, T& dst, CopyContext& ctx) {
        if constexpr (IsVector<T>::value) {
            // Matching the sizes first lets each element be copied in place; surplus elements of
            // dst are dropped.
            dst.resize(src.size());
            for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<typename T::value_type>::Copy(src[i], dst[i], ctx);
        } else if constexpr (HasFields<T>) {
            CopyFields(src, dst, ctx);
        } else {
            dst = src;
        }
    }

private:
    static void ReadList(const Json& j, T& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_array()) {
            ++ctx.structuralErrors;
            ctx.Error(path, ExpectedGot("an array", j));
            return;
        }
        // Sized first so that pending references can point at the elements.
        T result(j.size());
        // The file's list replaces the old contents instead of being merged with them: three
        // defaults and a list of one leave one element. From here on out must not be resized until
        // the pending references are bound.
        out = std::move(result);
        std::string elementPath;
        for (std::size_t i = 0; i < j.size(); ++i) {
            elementPath.assign(path).append("/").append(std::to_string(i));
            // An element that fails is reported and keeps its initial value while the rest are
            // still read, so positions in the list match those in the file.
            FieldCodec<typename T::value_type>::Read(j[i], out[i], ctx, elementPath);
        }
    }

    static void ReadRecord(const Json& j, T& out, ReadContext& ctx, const std::string& path) {
        ReadFields(j, out, ctx, path);
        // Runs even when some fields were reported as bad, but not for a non-object, which
        // ReadFields has already refused. The callback gets the address of the record itself, not
        // of a copy.
        if (ctx.onRecord && ctx.Strict() && j.is_object()) ctx.onRecord(typeid(T), &out, j, path);
    }
};

// References to objects or to behaviours (by concrete type or by interface).
template <class T>
struct FieldCodec<Handle<T>> {
    // Checks the form of the reference now and leaves finding its target to bind, since the object
    // named may not be built yet. Until then the handle keeps its old value; only null takes
    // effect at once.
    static void Read(const Json& j, Handle<T>& out, ReadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            ctx.Error(path, ExpectedGot("a reference {\"ref\": \"path\"}", j));
            return;
        }
        // Without an "index" key the first match is meant.
        int index = 0;
        if (j.contains("index")) {
            FieldDetail::WholeNumber got = FieldDetail::ReadWholeNumber(j["index"], index);
            if (got != FieldDetail::WholeNumber::Ok || index < 0) {
                ctx.Error(path + "/index", "expected a whole number of at least 0");
                return;
            }
        }
        // An extra key is reported but does not stop the read: the reference is still queued.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "ref" && it.key() != "index") ctx.Error(path + "/" + it.key(), "unknown field");
        // Without a list to queue into, nothing could bind the reference later, so it is refused
        // here. Null was handled above and remains allowed.
        if (!ctx.references) {
            ctx.Error(path, "references are not allowed here");
            return;
        }
        PendingReference ref;
        ref.path = j["ref"].get<std::string>();
        ref.index = index;
        ref.jsonPath = path;
        if constexpr (std::is_same_v<T, SceneObject>) {
            ref.expected = "an object";
            // The lambda holds the address of the field, so the field must neither move nor be
            // destroyed before bind runs.
            ref.bind = [&out](SceneObject& o, int) {
                out.Reset(&o);
                return true;
            };
        } else {
            ref.expected = "a behaviour of the field's type";
            ref.bind = [&out](SceneObject& o, int n) {
                // Counts only behaviours that cast to T. With n = 1 the first match lowers n to 0
                // and the second is bound. If there are too few matches the loop ends, the handle
                // is left alone and false is returned.
                for (const auto& b : o.Behaviours()) {
                    if (T* t = dynamic_cast<T*>(b.get())) {
                        if (n-- == 0) {
                            out.Reset(t);
                            return true;
                        }
                    }
                }
                return false;
            };
        }
        ctx.references->push_back(std::move(ref));
    }

    static Json Write(const Handle<T>& v) {
        T* target = v.Get();
        // An empty handle becomes null, which Read turns back into an empty handle.
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return Json{{"ref", target->Path()}};
        } else {
            // T may be an interface unrelated to Behaviour by inheritance, so the owning object is
            // reached through a run-time cast. A target that is no behaviour has no object path to
            // write and becomes null.
            const auto* b = dynamic_cast<const Behaviour*>(target);
            if (!b) return nullptr;
            Json ref{{"ref", b->Object().Path()}};
            // The n-th behaviour of the field's type, counted the way reading binds it.
            int index = 0;
            // Stops at the target itself, so index is the number of matches before it: with
            // behaviours X, T, T and the last as target, X is skipped and index ends at 1.
            for (const auto& other : b->Object().Behaviours()) {
                if (other.get() == b) break;
                if (dynamic_cast<T*>(other.get())) ++index;
            }
            // Zero is left out because Read assumes it when the key is absent.
            if (index > 0) ref["index"] = index;
            return ref;
        }
    }

    // A target within the copied subtree is swapped for its copy, one outside is kept, and null
    // stays null. The remap must be filled before this runs, since a target missing from it is
    // taken to lie outside.
    static void Copy(const Handle<T>& src, Handle<T>& dst, CopyContext& ctx) { dst.Reset(ctx.Remapped(src.Get())); }
};

// Passes all three operations on to the object handle inside, so in JSON it looks the same as a
// plain object reference and its pending bind writes directly into that handle.
template <>
struct FieldCodec<LayoutRectRef> {
    static void Read(const Json& j, LayoutRectRef& out, ReadContext& ctx, const std::string& path) {
        FieldCodec<Handle<SceneObject>>::Read(j, out.object, ctx, path);
    }
    static Json Write(const LayoutRectRef& v) { return FieldCodec<Handle<SceneObject>>::Write(v.object); }
    static void Copy(const LayoutRectRef& src, LayoutRectRef& dst, CopyContext& ctx) {
        FieldCodec<Handle<SceneObject>>::Copy(src.object, dst.object, ctx);
    }
};

}  // namespace Velmora::Platform
