#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::UI {

// Registers the grown-ups' gate (its system and its view) for scene files.
void RegisterLinkGateTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::UI
