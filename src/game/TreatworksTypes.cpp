#include "game/TreatworksTypes.h"

#include "game/GameTypes.h"
#include "game/SlushyTypes.h"

namespace Oakhaven::Treatworks {

void RegisterTreatworksTypes(Velmora::Platform::TypeRegistry& registry) {
    RegisterGameTypes(registry);
    Coralbake::RegisterSlushyTypes(registry);
}

}  // namespace Oakhaven::Treatworks
