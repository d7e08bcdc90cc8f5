#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Oakhaven::Treatworks {

// Registers every behaviour type of the game (its system, menu, bubbles and treat makers) for
// scene files, with their content checks. The framework's and the engine layer's types are
// registered by their own layers.
void RegisterTreatworksTypes(Velmora::Platform::TypeRegistry& registry);

}  // namespace Oakhaven::Treatworks
