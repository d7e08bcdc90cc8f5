#pragma once
#include <string>

namespace Velmora::Pretend {

// A long-lived system that starts the music on scene changes reports which music it started,
// so that components stopping every sound can spare it.
class ICurrentMusic {
public:
    virtual ~ICurrentMusic() = default;
    virtual std::string GetCurrentBGM() const = 0;
};

}  // namespace Velmora::Pretend
