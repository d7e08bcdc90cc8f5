#pragma once

namespace Velmora::Platform {

// Registers the engine layer's behaviours for scene files under their names.
void RegisterPlatformTypes();

}  // namespace Velmora::Platform
