#include "game/OTWFreshEachRun.h"

#include "core/GamePersisters.h"
#include "core/VelEngine.h"
#include "platform/Log.h"
#include "pretend/persistence/PtdPersister.h"

namespace Oakhaven::Treatworks {

void OTWFreshEachRun::StartSystem(Velmora::Core::VelEngine& engine) {
    auto* persisters = engine.GetSystem<Velmora::Serialization::GamePersisters>();
    auto* store = persisters ? persisters->GetPersister<Velmora::Pretend::PtdPersister>() : nullptr;
    if (!store) {
        if (!m_sceneIds.empty())
            Velmora::Platform::Log::Error("OTWFreshEachRun: no PtdPersister among the systems (list it "
                                          "after the persisters), the scenes keep their old state");
        return;
    }
    // Forgotten in memory only: the file catches up at the next save, and a run that ends
    // before then simply forgets them again at the next start.
    for (const std::string& id : m_sceneIds) store->ForgetScene(id);
}

}  // namespace Oakhaven::Treatworks
