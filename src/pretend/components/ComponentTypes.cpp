#include "pretend/components/ComponentTypes.h"

#include "platform/TypeRegistry.h"
#include "pretend/components/PtdAllignable.h"
#include "pretend/components/PtdAttachable.h"
#include "pretend/components/PtdDragCol.h"
#include "pretend/components/PtdDragCounter.h"
#include "pretend/components/PtdDragCounterReceiver.h"
#include "pretend/components/PtdDragDrop.h"
#include "pretend/components/PtdDragSnapBack.h"
#include "pretend/components/PtdDragStay.h"
#include "pretend/components/PtdDraggable.h"
#include "pretend/components/PtdGravityable.h"
#include "pretend/components/PtdGroundable.h"
#include "pretend/components/PtdLayerable.h"
#include "pretend/components/PtdMovable.h"
#include "pretend/components/PtdPressable.h"
#include "pretend/components/PtdRespawnable.h"
#include "pretend/components/PtdStackable.h"
#include "pretend/components/PtdStickable.h"

namespace Velmora::Pretend {

void RegisterComponentTypes() {
    Platform::TypeRegistry& r = Platform::TypeRegistry::Instance();
    r.Register<PtdDraggable>("PtdDraggable");
    r.Register<PtdDragSnapBack>("PtdDragSnapBack");
    r.Register<PtdDragCol>("PtdDragCol");
    r.Register<PtdDragCounter>("PtdDragCounter");
    r.Register<PtdDragCounterReceiver>("PtdDragCounterReceiver");
    r.Register<PtdDragDrop>("PtdDragDrop");
    r.Register<PtdDragStay>("PtdDragStay");
    r.Register<PtdGravityable>("PtdGravityable");
    r.Register<PtdGroundable>("PtdGroundable");
    r.Register<PtdRespawnable>("PtdRespawnable");
    r.Register<PtdLayerable>("PtdLayerable");
    r.Register<PtdMovable>("PtdMovable");
    r.Register<PtdStackable>("PtdStackable");
    r.Register<PtdAllignable>("PtdAllignable");
    r.Register<PtdStickable>("PtdStickable");
    r.Register<PtdAttachable>("PtdAttachable");
    r.Register<PtdPressable>("PtdPressable");
}

}  // namespace Velmora::Pretend
