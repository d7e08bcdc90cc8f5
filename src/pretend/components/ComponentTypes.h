#pragma once

namespace Velmora::Pretend {

// Registers the dragging and physical components for scene files.
void RegisterComponentTypes();

}  // namespace Velmora::Pretend
