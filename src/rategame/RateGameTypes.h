#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace RateGameSystem {

// Registers the rate prompt's system, its persister and its buttons for scene files, with
// the checks of the links and press tweens they name.
void RegisterRateGameTypes(Velmora::Platform::TypeRegistry& registry);

}  // namespace RateGameSystem
