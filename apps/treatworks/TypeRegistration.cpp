/*
 * Fills one registry with the platform's types, then the framework's, then the game's own, through
 * a single call.
 */
#include "AppRunner.h"
#include "game/TreatworksTypes.h"
#include "platform/PlatformTypes.h"
#include "pretend/FrameworkTypes.h"

namespace Oakhaven::Treatworks {

void RegisterAllTypes(Velmora::Platform::TypeRegistry& registry) {
    Velmora::Platform::RegisterPlatformTypes(registry);
    Velmora::RegisterFrameworkTypes(registry);
    RegisterTreatworksTypes(registry);
}

}  // namespace Oakhaven::Treatworks
