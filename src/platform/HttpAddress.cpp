#include "platform/HttpAddress.h"

#include "platform/AsciiCase.h"

namespace Velmora::Platform {

namespace {

// The part after "scheme://" when the scheme is http or https in any letter case.
bool TakeWebScheme(std::string_view url, std::string_view& rest) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (url.size() >= scheme.size() && AsciiCase::Equal(url.substr(0, scheme.size()), scheme)) {
            rest = url.substr(scheme.size());
            return true;
        }
    }
    return false;
}

}  // namespace

std::string HttpAddress::Refusal(std::string_view url) {
    const std::string prefix = "address refused: ";
    if (url.empty()) return prefix + "empty";
    if (url.size() > kMaxLength) return prefix + "longer than " + std::to_string(kMaxLength) + " characters";
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return prefix + "spaces or control characters in it";
    std::string_view rest;
    if (!TakeWebScheme(url, rest)) return prefix + "only http and https addresses are fetched";
    // Everything up to the path, query or fragment is the authority; an '@' there hands a
    // user name (and maybe a password) to the server.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return prefix + "a user name or password in it";
    if (authority.empty() || authority.front() == ':') return prefix + "no host";
    return {};
}

}  // namespace Velmora::Platform
