#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// Registers the particle effects (controller, selector and the particle behaviours a
// template may carry) for scene files, with the checks of the names they use.
void RegisterParticleTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
