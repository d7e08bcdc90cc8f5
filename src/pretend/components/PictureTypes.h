#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// Registers the picture components (pictures swapped by event, stamps) for scene files.
void RegisterPictureTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
