#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Velmora::Platform {

// The check a web address passes before anything is fetched from it: an http or https
// address (the scheme in any letter case) with a host, no spaces or control characters, no
// user name or password in it, at most kMaxLength characters. Whatever fails is refused with
// a short reason, so that a bad address in a setting or a catalogue is named in the log
// instead of reaching the network.
class HttpAddress {
public:
    static constexpr std::size_t kMaxLength = 2048;

    // Empty when url may be fetched; else why not, as "address refused: <reason>".
    static std::string Refusal(std::string_view url);
};

}  // namespace Velmora::Platform
