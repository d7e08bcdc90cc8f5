#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Oakhaven::Treatworks {

// Registers the scoop maker's components for scene files, with their content checks.
void RegisterScoopTypes(Velmora::Platform::TypeRegistry& registry);

}  // namespace Oakhaven::Treatworks
