#include "AppRunner.h"
#include "core/CoreTypes.h"
#include "platform/PlatformTypes.h"
#include "pretend/PretendTypes.h"

namespace Oakhaven::Treatworks {

void RegisterAllTypes() {
    Velmora::Platform::RegisterPlatformTypes();
    Velmora::Core::RegisterCoreTypes();
    Velmora::Pretend::RegisterPretendTypes();
}

}  // namespace Oakhaven::Treatworks
