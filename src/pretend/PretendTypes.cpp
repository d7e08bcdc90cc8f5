/*
 * Registers the behaviours of the pretend-play core, each under a string equal to its class name,
 * by which scene files refer to it; no content checks are added here.
 */
#include "pretend/PretendTypes.h"

#include "platform/TypeRegistry.h"
#include "pretend/PtdActivator.h"
#include "pretend/PtdGameController.h"
#include "pretend/PtdObject.h"
#include "pretend/PtdToggleActive.h"
#include "pretend/components/PtdScrollable.h"
#include "pretend/persistence/PtdPersister.h"

namespace Velmora::Pretend {

void RegisterPretendTypes(Platform::TypeRegistry& r) {
    r.Register<PtdGameController>("PtdGameController");
    r.Register<PtdObject>("PtdObject");
    r.Register<PtdActivator>("PtdActivator");
    r.Register<PtdToggleActive>("PtdToggleActive");
    r.Register<PtdPersister>("PtdPersister");
    r.Register<PtdScrollable>("PtdScrollable");
}

}  // namespace Velmora::Pretend
