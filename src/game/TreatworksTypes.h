#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Oakhaven::Treatworks {

// Registers every behaviour type of the game (its system, menu, bubbles and treat makers) for
// scene files, with their content checks. The framework's and the engine layer's types are
// registered by their own layers.
void RegisterTreatworksTypes(Velmora::Platform::TypeRegistry& registry);

// Every type the game's content may name: the engine layer's, the framework's and the game's,
// one call per layer. The game and the fuzz harnesses register the same set through it.
void RegisterEveryContentType(Velmora::Platform::TypeRegistry& registry);

}  // namespace Oakhaven::Treatworks
