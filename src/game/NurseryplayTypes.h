#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Oakhaven::Nurseryplay {

// Registers the components that work on their object's own tweens and rotation for scene files.
void RegisterNurseryplayTypes(Velmora::Platform::TypeRegistry& registry);

}  // namespace Oakhaven::Nurseryplay
