#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Platform {

// Registers the engine layer's behaviours for scene files under their names.
void RegisterPlatformTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Platform
