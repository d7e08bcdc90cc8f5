/*
 * Fills one registry with the types of three layers in turn: platform, framework, then the game's
 * own.
 */
#include "targets/GameTypes.h"

#include "game/TreatworksTypes.h"
#include "platform/PlatformTypes.h"
#include "pretend/FrameworkTypes.h"

namespace Velmora::Fuzz {

void RegisterGameTypes(Platform::TypeRegistry& registry) {
    Platform::RegisterPlatformTypes(registry);
    RegisterFrameworkTypes(registry);
    Oakhaven::Treatworks::RegisterTreatworksTypes(registry);
}

}  // namespace Velmora::Fuzz
