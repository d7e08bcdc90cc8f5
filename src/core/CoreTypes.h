#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Core {

// Registers the engine core's behaviours for scene files.
void RegisterCoreTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Core
