#pragma once

namespace Velmora::Pretend {

// Registers collision, the scene-structure components and the screen controller for scene
// files.
void RegisterPretendControllerTypes();

}  // namespace Velmora::Pretend
