#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace Velmora::Platform {

// Objects keep their keys in insertion order: records serialise in declaration order.
using Json = nlohmann::ordered_json;

struct JsonText {
    // "an object", "a string", ...: how error messages name a JSON value's kind.
    static const char* KindName(const Json& value);
    // A float as the shortest decimal that reads back as the same float.
    static Json FromFloat(float value);
    // Parses without throwing; none (and the parser's message in error) on bad input.
    static bool Parse(const std::string& text, Json& out, std::string* error = nullptr);
    // Compact text.
    static std::string Dump(const Json& value);
};

}  // namespace Velmora::Platform
