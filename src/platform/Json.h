#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Velmora::Platform {

// Objects keep their keys in insertion order: records serialise in declaration order.
using Json = nlohmann::ordered_json;

struct JsonText {
    // "an object", "a string", ...: how error messages name a JSON value's kind.
    static const char* KindName(const Json& value);
    // A float as the shortest decimal that reads back as the same float.
    static Json FromFloat(float value);
    // Containers nested deeper than this are refused by every reader of outside JSON: the
    // tree's recursive copy and destruction would overflow the stack long before memory ran out.
    static constexpr int kMaxDepth = 256;
    // Parses without throwing; false (and the parser's message in error) on bad input,
    // including nesting deeper than kMaxDepth.
    static bool Parse(const std::string& text, Json& out, std::string* error = nullptr);
    // The error for text nested deeper than kMaxDepth, or empty when it is not. Linear, and
    // meant to run before a parser builds anything.
    static std::string NestingError(std::string_view text);
    // Compact text.
    static std::string Dump(const Json& value);
};

}  // namespace Velmora::Platform
