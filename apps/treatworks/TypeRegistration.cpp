#include "AppRunner.h"
#include "platform/PlatformTypes.h"

namespace Oakhaven::Treatworks {

void RegisterAllTypes() { Velmora::Platform::RegisterPlatformTypes(); }

}  // namespace Oakhaven::Treatworks
