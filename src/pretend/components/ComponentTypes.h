#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// Registers the dragging and physical components for scene files.
void RegisterComponentTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
