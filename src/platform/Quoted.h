#pragma once
#include <string>
#include <string_view>

namespace Velmora::Platform {

// The text in double quotes, for messages that name a name. Built by appending into one
// buffer: inserting a literal in front of a temporary makes GCC's overlap analysis of the
// inlined copy go wrong in optimised builds.
inline std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

}  // namespace Velmora::Platform
