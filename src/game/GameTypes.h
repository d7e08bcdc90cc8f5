#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Oakhaven::Treatworks {

// Registers the game system, its scene components, the main menu and the bubbles for scene files.
void RegisterGameTypes(Velmora::Platform::TypeRegistry& registry);

}  // namespace Oakhaven::Treatworks
