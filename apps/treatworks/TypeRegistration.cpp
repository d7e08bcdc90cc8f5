#include "AppRunner.h"
#include "core/CoreTypes.h"
#include "platform/PlatformTypes.h"
#include "pretend/PretendTypes.h"
#include "tween/TweenTypes.h"

namespace Oakhaven::Treatworks {

void RegisterAllTypes() {
    Velmora::Platform::RegisterPlatformTypes();
    Velmora::Core::RegisterCoreTypes();
    Velmora::Pretend::RegisterPretendTypes();
    Velmora::Tween::RegisterTweenTypes();
}

}  // namespace Oakhaven::Treatworks
