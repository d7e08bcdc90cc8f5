#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// Registers the pretend-play core's behaviours for scene files.
void RegisterPretendTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
