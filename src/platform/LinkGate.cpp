#include "platform/LinkGate.h"

#include "platform/LinkOpener.h"

namespace Velmora::Platform {

bool LinkGate::OpenPassed(LinkOpener& opener, const std::string& url) {
    // Checked again: the gate holds the link for a while, and only allowed links ever open.
    if (!LinkOpener::IsAllowed(url)) return false;
    return opener.OpenAllowed(url);
}

}  // namespace Velmora::Platform
