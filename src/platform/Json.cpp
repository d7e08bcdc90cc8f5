/*
 * Turns text into JSON trees and back. Parse runs NestingError over the raw text first, so input
 * nested too deep is refused before the parser builds a tree, then turns parser exceptions into a
 * false result.
 */
#include "platform/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Velmora::Platform {

const char* JsonText::KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        case Json::value_t::null: return "null";
        default: return "an unsupported value";
    }
}

Json JsonText::FromFloat(float value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return nullptr;
    char buf[32];
    // to_chars writes no terminator, which strtod needs; the last byte is kept for it.
    auto res = std::to_chars(buf, buf + sizeof(buf) - 1, value);
    *res.ptr = '\0';
    // Going through the shortest text makes 0.1f the double 0.1, where a direct cast would give
    // 0.10000000149011612.
    double d = std::strtod(buf, nullptr);
    // Whole values become integers, so 2.0f is written as 2; the bound keeps the cast within long
    // long.
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<long long>(d);
    return d;
}

std::string JsonText::NestingError(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '\0') {
            break;  // the parser's end of input too: what follows is never read
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Depth 256 passes; the 257th open bracket is refused.
            if (++depth > kMaxDepth)
                return "nested deeper than " + std::to_string(kMaxDepth) + " levels (at byte " + std::to_string(i) + ")";
        } else if (c == '}' || c == ']') {
            --depth;  // unbalanced text is the parser's to report
        }
    }
    return {};
}

bool JsonText::Parse(const std::string& text, Json& out, std::string* error) {
    if (std::string nesting = NestingError(text); !nesting.empty()) {
        if (error) *error = std::move(nesting);
        return false;
    }
    try {
        // When parse throws, the assignment never happens and out keeps its old value.
        out = Json::parse(text);
        return true;
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::string JsonText::Dump(const Json& value) {
    // Replace invalid UTF-8 rather than throw: texts may come from outside.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Velmora::Platform
