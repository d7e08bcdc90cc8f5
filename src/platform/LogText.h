#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Velmora::Platform {

// Text from outside (a link, a key of an input script) made safe to put in a log line: it
// cannot start a new line, move the cursor or turn the rest of the line around.
class LogText {
public:
    static constexpr std::size_t kMaxBytes = 200;

    // Control characters as \n, \r, \t or \xNN and every byte outside ASCII as \xNN (so a
    // bidirectional override shows as its bytes); past maxBytes of the text the rest is cut
    // and the whole length said: "...(1048576 bytes)".
    static std::string Printable(std::string_view text, std::size_t maxBytes = kMaxBytes);
};

}  // namespace Velmora::Platform
