#pragma once
#include "native/ICamera.h"

namespace Velmora::Native {

// Reads the screen at the end of the frame and lets it go: this platform keeps no photos yet.
class CIosCamera : public ICamera {
public:
    Platform::Task CaptureScreen(Platform::World& screen) override;
};

}  // namespace Velmora::Native
