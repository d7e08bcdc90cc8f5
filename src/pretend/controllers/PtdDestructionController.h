#pragma once
#include <vector>

#include "platform/Handle.h"
#include "pretend/IComponentController.h"
#include "pretend/IRespawnable.h"

namespace Velmora::Pretend {

class IGameController;

// Brings destroyed objects that have a respawnable component back: reinitialises them on
// the first free frame, runs their respawn animation and reports them processed.
class PtdDestructionController : public IComponentController {
public:
    explicit PtdDestructionController(IGameController& gameController);

    void BeginInteraction(PtdObject& obj) override;
    void ProcessInteraction(PtdObject& obj) override;
    // Keeps respawnables, once each, in registration order.
    void RetainComponent(IComponent& comp) override;
    void OnProcessedComponent(IComponent& comp) override;
    void UpdateController(float dt) override;
    void OnStartGame() override;
    void OnExitGame() override;

    const std::vector<Platform::Handle<IRespawnable>>& Destroyables() const { return m_destroyables; }

private:
    std::vector<Platform::Handle<IRespawnable>> m_destroyables;
    IGameController& m_gameController;  // owns this controller
};

}  // namespace Velmora::Pretend
