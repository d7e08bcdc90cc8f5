#pragma once
#include <string>
#include <vector>

#include "platform/LinkOpener.h"

namespace Velmora::Platform {

// Opens nothing: records each allowed link (and logs it), for tests and headless runs.
class RecordingLinkOpener : public LinkOpener {
public:
    const std::vector<std::string>& Opened() const { return m_opened; }

protected:
    bool OpenAllowed(const std::string& url) override;

private:
    std::vector<std::string> m_opened;
};

}  // namespace Velmora::Platform
