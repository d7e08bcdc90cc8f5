#include "pretend/PretendControllerTypes.h"

#include "platform/TypeRegistry.h"
#include "pretend/PtdCanvas.h"
#include "pretend/PtdCollider.h"
#include "pretend/PtdDestroyer.h"
#include "pretend/PtdDrawer.h"
#include "pretend/controllers/PtdScreenController.h"

namespace Velmora::Pretend {

void RegisterPretendControllerTypes() {
    Platform::TypeRegistry& r = Platform::TypeRegistry::Instance();
    r.Register<PtdCollider>("PtdCollider");
    r.Register<PtdDestroyer>("PtdDestroyer");
    r.Register<PtdCanvas>("PtdCanvas");
    r.Register<PtdDrawer>("PtdDrawer");
    r.Register<PtdScreenController>("PtdScreenController");
}

}  // namespace Velmora::Pretend
