/*
 * Registers content types layer by layer into the one registry passed in, the engine's first and
 * the game's last.
 */
#include "game/TreatworksTypes.h"

#include "game/GameTypes.h"
#include "game/SlushyTypes.h"
#include "platform/PlatformTypes.h"
#include "pretend/FrameworkTypes.h"

namespace Oakhaven::Treatworks {

void RegisterTreatworksTypes(Velmora::Platform::TypeRegistry& registry) {
    RegisterGameTypes(registry);
    Coralbake::RegisterSlushyTypes(registry);
}

void RegisterEveryContentType(Velmora::Platform::TypeRegistry& registry) {
    Velmora::Platform::RegisterPlatformTypes(registry);
    Velmora::RegisterFrameworkTypes(registry);
    // Brings in the slushy types as well, through the call above.
    RegisterTreatworksTypes(registry);
}

}  // namespace Oakhaven::Treatworks
