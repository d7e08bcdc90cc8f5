#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Oakhaven::Glacette {

// Registers the popsicle mould's components for scene files.
void RegisterGlacetteTypes(Velmora::Platform::TypeRegistry& registry);

}  // namespace Oakhaven::Glacette
