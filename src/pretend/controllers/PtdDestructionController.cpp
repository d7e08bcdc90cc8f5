/*
 * Keeps the respawnable components and, on each update, moves those of destroyed objects through
 * two stages. The first pass in which the object is not busy reinitialises its components; later
 * passes run Respawn until it returns false. HasRespawned tells the two stages apart. When the
 * respawn ends, both flags are cleared and the component is reported to the game controller.
 */
#include "pretend/controllers/PtdDestructionController.h"

#include "pretend/IGameController.h"
#include "pretend/PtdObject.h"

namespace Velmora::Pretend {

PtdDestructionController::PtdDestructionController(IGameController& gameController)
    : m_gameController(gameController) {}

void PtdDestructionController::BeginInteraction(PtdObject&) {}
void PtdDestructionController::ProcessInteraction(PtdObject&) {}
void PtdDestructionController::OnProcessedComponent(IComponent&) {}
void PtdDestructionController::OnStartGame() {}
void PtdDestructionController::OnExitGame() {}

void PtdDestructionController::RetainComponent(IComponent& comp) {
    auto* respawnable = dynamic_cast<IRespawnable*>(&comp);
    if (!respawnable) return;
    for (const auto& h : m_destroyables)
        if (h.Get() == respawnable) return;
    m_destroyables.emplace_back(respawnable);
}

void PtdDestructionController::UpdateController(float dt) {
    for (std::size_t i = 0; i < m_destroyables.size(); ++i) {
        IRespawnable* respawnable = m_destroyables[i].Get();
        PtdObject* obj = respawnable ? respawnable->Owner() : nullptr;
        if (!obj || obj->IsInAction() || !obj->IsDestroyed()) continue;
        if (!respawnable->HasRespawned()) {
            respawnable->SetHasRespawned(true);
            const auto& components = obj->ComponentSystem().Components();
            for (std::size_t c = 0; c < components.size(); ++c) components[c]->Reinit();
            // Respawn gets its first call on a later update, after all components have been
            // reinitialised.
            continue;
        }
        if (respawnable->Respawn(dt)) continue;
        // Cleared before the report so that the next destruction starts again with the
        // reinitialising stage.
        respawnable->SetHasRespawned(false);
        obj->SetIsDestroyed(false);
        m_gameController.OnComponentProcessed(this, *respawnable);
    }
}

}  // namespace Velmora::Pretend
