#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// The selection strips (PtdSelection, PtdSelectionWithContainer), with the content check of
// the sprite folder each shows.
void RegisterSelectionTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
