#include "platform/LinkOpener.h"

#include <array>

#include "platform/AsciiCase.h"
#include "platform/Log.h"

namespace Velmora::Platform {

bool LinkOpener::IsAllowed(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon + 1 >= url.size()) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    const std::string_view scheme = url.substr(0, colon);
    const std::string_view rest = url.substr(colon + 1);
    static constexpr std::array<std::string_view, 2> kWeb = {"http", "https"};
    for (std::string_view web : kWeb)
        if (AsciiCase::Equal(scheme, web)) return rest.size() > 2 && rest.substr(0, 2) == "//";
    return AsciiCase::Equal(scheme, "market") || AsciiCase::Equal(scheme, "amzn");
}

bool LinkOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("link refused (only http, https, market and amzn links open): \"" + std::string(url) + "\"");
        return false;
    }
    return OpenAllowed(std::string(url));
}

}  // namespace Velmora::Platform
