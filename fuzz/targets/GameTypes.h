#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Fuzz {

// Every behaviour type the game registers, one call per layer, as the app does.
void RegisterGameTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Fuzz
