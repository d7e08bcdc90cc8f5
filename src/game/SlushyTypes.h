#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Oakhaven::Coralbake {

// Registers the slushy maker's components and persister for scene files.
void RegisterSlushyTypes(Velmora::Platform::TypeRegistry& registry);

}  // namespace Oakhaven::Coralbake
