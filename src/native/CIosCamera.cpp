#include "native/CIosCamera.h"

#include "platform/Texture2D.h"
#include "platform/World.h"

namespace Velmora::Native {

namespace {

Platform::Task Capture(Platform::World& world) {
    co_await Platform::WaitEndOfFrame{};
    Platform::Texture2D screen;
    world.ReadScreen(screen);  // and gone with the task: nothing is kept on this platform
}

}  // namespace

Platform::Task CIosCamera::CaptureScreen(Platform::World& screen) {
    return Capture(screen);
}

}  // namespace Velmora::Native
