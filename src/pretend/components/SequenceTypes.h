#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// Registers the picture table, step sequence and puzzle components for scene files, with the
// content checks of the sprites, ids and tween ids they name.
void RegisterSequenceTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
