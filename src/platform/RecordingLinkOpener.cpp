/*
 * Records the link, logs it and reports success even though no browser is started.
 */
#include "platform/RecordingLinkOpener.h"

#include "platform/Log.h"

namespace Velmora::Platform {

bool RecordingLinkOpener::OpenAllowed(const std::string& url) {
    m_opened.push_back(url);
    Log::Info("link not opened (no browser in this run): " + url);
    return true;
}

}  // namespace Velmora::Platform
