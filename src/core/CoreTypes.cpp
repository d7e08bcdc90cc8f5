/*
 * Enters the core behaviour classes in the type registry, each under its bare class name, so
 * PtdSystem and GamePersisters appear without their namespaces.
 */
#include "core/CoreTypes.h"

#include "core/GamePersisters.h"
#include "core/PtdSystem.h"
#include "core/SceneStarter.h"
#include "core/VelEngine.h"
#include "platform/TypeRegistry.h"

namespace Velmora::Core {

void RegisterCoreTypes(Platform::TypeRegistry& r) {
    r.Register<VelEngine>("VelEngine");
    r.Register<SceneStarter>("SceneStarter");
    r.Register<Pretend::PtdSystem>("PtdSystem");
    r.Register<Serialization::GamePersisters>("GamePersisters");
}

}  // namespace Velmora::Core
