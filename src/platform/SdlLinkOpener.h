#pragma once
#include "platform/LinkOpener.h"

namespace Velmora::Platform {

// Hands links to SDL_OpenURL: the desktop's browser, or the store app on a phone. No shell.
class SdlLinkOpener : public LinkOpener {
protected:
    bool OpenAllowed(const std::string& url) override;
};

}  // namespace Velmora::Platform
