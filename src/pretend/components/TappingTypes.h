#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// Registers the tap-step and pool components for scene files, with their content checks.
void RegisterTappingTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
