#pragma once
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FieldCodec.h"

namespace Velmora::Platform {

// Writes records as compact JSON text straight from their field lists, byte for byte what
// a compact dump of FieldCodec's JSON values gives, without building that tree first
// (saved files are rewritten whole, so this is the hot path of every save).
class FieldTextWriter {
public:
    template <class T>
    static std::string ToText(const T& value) {
        std::string out;
        out.reserve(4096);
        Write(value, out);
        return out;
    }

    template <class T>
    static void Write(const T& v, std::string& out) {
        if constexpr (std::is_same_v<T, bool>) {
            out += v ? "true" : "false";
        } else if constexpr (std::is_integral_v<T>) {
            char buf[24];
            auto res = std::to_chars(buf, buf + sizeof(buf), v);
            out.append(buf, res.ptr);
        } else if constexpr (std::is_same_v<T, std::string>) {
            WriteString(v, out);
        } else if constexpr (std::is_same_v<T, float>) {
            WriteFloat(v, out);
        } else if constexpr (IsVector<T>::value) {
            out.push_back('[');
            bool first = true;
            for (const auto& e : v) {
                if (!first) out.push_back(',');
                first = false;
                Write(e, out);
            }
            out.push_back(']');
        } else if constexpr (IsSharedPtr<T>::value) {
            if (v) Write(*v, out);
            else out += "null";
        } else if constexpr (HasFields<T> && !IsHandle<T>::value) {
            out.push_back('{');
            ObjectWriter writer{out};
            const_cast<T&>(v).Fields(writer);
            out.push_back('}');
        } else {
            // Rare kinds in saved records (colours, enums, references): through the tree.
            out += JsonText::Dump(FieldCodec<T>::Write(v));
        }
    }

private:
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

    struct ObjectWriter {
        std::string& out;
        bool first = true;
        template <class T>
        void operator()(std::string_view name, const T& member) {
            if (!first) out.push_back(',');
            first = false;
            WriteString(name, out);
            out.push_back(':');
            Write(member, out);
        }
    };

    static void WriteString(std::string_view s, std::string& out);
    static void WriteFloat(float v, std::string& out);
};

}  // namespace Velmora::Platform
