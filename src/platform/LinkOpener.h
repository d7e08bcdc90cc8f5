#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Velmora::Platform {

// Opens a web or store link in the platform's browser or store app. Only http, https, market
// and amzn links are opened; anything else (file:, javascript:, intent:, a link with spaces or
// control characters, ...) is refused with one warning, so content can never make the game
// open a local file or run a command.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // True when the link was handed to the platform.
    bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);

protected:
    // Called only with allowed links.
    virtual bool OpenAllowed(const std::string& url) = 0;
};

}  // namespace Velmora::Platform
