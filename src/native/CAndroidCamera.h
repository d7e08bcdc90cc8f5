#pragma once
#include <string>

#include "native/ICamera.h"

namespace Velmora::Native {

// Photographs the screen into the device's gallery: at the end of the frame it reads the whole
// screen, encodes it as PNG and then as Base64 text, and hands that with a new file name
// (the prefix, a new GUID, ".png") to the gallery plugin's "SaveScreenshot".
class CAndroidCamera : public ICamera {
public:
    explicit CAndroidCamera(std::string fileName);

    Platform::Task CaptureScreen(Platform::World& screen) override;

    // The file-name prefix.
    const std::string& FileName() const { return m_fileName; }

private:
    std::string m_fileName;
};

}  // namespace Velmora::Native
