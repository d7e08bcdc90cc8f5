#include "game/SlushyTypes.h"

#include "game/SlushyContentController.h"
#include "game/SlushyPersister.h"
#include "game/SlushySelectorMove.h"
#include "game/SlushyToppingReturn.h"
#include "platform/TypeRegistry.h"

namespace Oakhaven::Coralbake {

void RegisterSlushyTypes() {
    Velmora::Platform::TypeRegistry& r = Velmora::Platform::TypeRegistry::Instance();
    r.Register<SlushyContentController>("SlushyContentController");
    r.Register<SlushySelectorMove>("SlushySelectorMove");
    r.Register<SlushyPersister>("SlushyPersister");
    r.Register<SlushyToppingReturn>("SlushyToppingReturn");
}

}  // namespace Oakhaven::Coralbake
