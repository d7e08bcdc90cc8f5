#pragma once

namespace Velmora::Core {

// Registers the engine core's behaviours for scene files.
void RegisterCoreTypes();

}  // namespace Velmora::Core
