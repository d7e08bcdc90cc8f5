#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora {

// Registers every behaviour type of the framework (core, pretend and its components, tweens,
// audio, gesture UI and views) for scene files, with their content checks. The engine
// layer's own types are registered by Platform::RegisterPlatformTypes.
void RegisterFrameworkTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora
