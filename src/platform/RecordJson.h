#pragma once
#include <string>
#include <type_traits>
#include <utility>

#include "platform/FieldCodec.h"
#include "platform/Json.h"

namespace Velmora::Platform {

// Text form of persisted records, driven by their field lists: compact JSON, keys in
// declaration order, nested records as objects, lists as arrays. Reading is lenient so that
// saves written by older or newer builds still load: unknown keys are ignored, a missing key
// or a value of the wrong type leaves the field at its default.
class RecordJson {
public:
    template <class T>
    static std::string ToText(const T& record) {
        return JsonText::Dump(WriteFields(record));
    }

    // False (with the reason in error) only when the text is not JSON or not an object;
    // out is then left as it was.
    template <class T>
    static bool FromText(const std::string& text, T& out, std::string* error = nullptr) {
        Json object;
        if (!ParseObject(text, object, error)) return false;
        ReadContext ctx;
        ctx.mode = ReadContext::Mode::Lenient;
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
            // Read into a fresh record so that missing keys mean the declared defaults.
            T fresh{};
            ReadFields(object, fresh, ctx, "");
            out = std::move(fresh);
        } else {
            ReadFields(object, out, ctx, "");
        }
        return true;
    }

private:
    static bool ParseObject(const std::string& text, Json& out, std::string* error);
};

}  // namespace Velmora::Platform
