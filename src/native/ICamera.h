#pragma once
#include "platform/Task.h"

namespace Velmora::Platform {
class World;
}

namespace Velmora::Native {

// Takes a photo of the whole screen once the frame is completely drawn.
class ICamera {
public:
    virtual ~ICamera() = default;
    // The task to run on a behaviour of the world whose screen it photographs. It keeps
    // nothing of the camera, so the camera may be gone before the task ends.
    virtual Platform::Task CaptureScreen(Platform::World& screen) = 0;
};

}  // namespace Velmora::Native
