#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// Registers collision, the scene-structure components and the screen controller for scene
// files.
void RegisterPretendControllerTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
