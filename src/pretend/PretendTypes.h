#pragma once

namespace Velmora::Pretend {

// Registers the pretend-play core's behaviours for scene files.
void RegisterPretendTypes();

}  // namespace Velmora::Pretend
