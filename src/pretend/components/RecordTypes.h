#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// Registers the counting, random-number and record components for scene files, with the
// content checks of their numbers and record ids.
void RegisterRecordTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
