#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// Registers the screen-capture component for scene files.
void RegisterCaptureTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
