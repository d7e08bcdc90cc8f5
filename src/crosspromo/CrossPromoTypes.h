#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace CrossPromo {

// Registers the cross-promotion system, its persister, views and icons for scene files.
void RegisterCrossPromoTypes(Velmora::Platform::TypeRegistry& registry);

}  // namespace CrossPromo
