#include "native/CAndroidCamera.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "native/CNativeGallery.h"
#include "platform/Base64.h"
#include "platform/Guid.h"
#include "platform/Log.h"
#include "platform/Texture2D.h"
#include "platform/World.h"

namespace Velmora::Native {

namespace {

// A free coroutine with its own copy of the prefix: the camera that made it may be gone.
Platform::Task Capture(Platform::World& world, std::string fileName) {
    co_await Platform::WaitEndOfFrame{};
    Platform::Texture2D screen;
    if (!world.ReadScreen(screen)) {
        Platform::Log::Warning("no photo: nothing draws this screen");
        co_return;
    }
    // The screen as RGB: whatever alpha the drawing left says nothing about the picture.
    std::vector<std::uint8_t>& rgba = screen.MutableRgba();
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0xFF;
    const std::vector<std::uint8_t> png = screen.EncodeToPng();
    if (png.empty()) {
        Platform::Log::Warning("no photo: the screen could not be encoded as PNG");
        co_return;
    }
    const std::string base64 = Platform::Base64::Encode(png);
    fileName += Platform::Guid::NewGuid().ToString();
    fileName += ".png";
    CNativeGallery::SaveScreenshot(world.Context(), base64, fileName);
}

}  // namespace

CAndroidCamera::CAndroidCamera(std::string fileName) : m_fileName(std::move(fileName)) {}

Platform::Task CAndroidCamera::CaptureScreen(Platform::World& screen) {
    return Capture(screen, m_fileName);
}

}  // namespace Velmora::Native
