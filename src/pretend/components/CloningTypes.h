#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// The cloners (PtdCloneable, PtdTapCloneableCore with its PtdTapCloneable areas,
// PtdStackCloner), with the content checks of the sprite folders they load.
void RegisterCloningTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
