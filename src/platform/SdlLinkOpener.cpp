/*
 * Opens a link through SDL and turns failure into a logged warning.
 */
#include "platform/SdlLinkOpener.h"

#include <SDL2/SDL.h>

#include "platform/Log.h"

namespace Velmora::Platform {

bool SdlLinkOpener::OpenAllowed(const std::string& url) {
    // Zero means the request was launched, not that the page loaded.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("cannot open link \"" + url + "\": " + SDL_GetError());
    return false;
}

}  // namespace Velmora::Platform
