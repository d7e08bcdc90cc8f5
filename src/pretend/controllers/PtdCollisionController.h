#pragma once
#include <memory>
#include <vector>

#include "platform/Handle.h"
#include "pretend/ICollider.h"
#include "pretend/IComponentController.h"
#include "pretend/controllers/CollisionTask.h"

namespace Velmora::Pretend {

class IGameController;

// Keeps every collider of the scene and runs one collision task per released object.
class PtdCollisionController : public IComponentController {
public:
    // Candidates nearer than this (distance of the object boxes' positions) are tested first.
    static constexpr float NearDistance = 100.0f;

    explicit PtdCollisionController(IGameController& gameController);

    void BeginInteraction(PtdObject& obj) override;
    // Builds a collision task for the released object.
    void ProcessInteraction(PtdObject& obj) override;
    // Keeps colliders, once each, in registration order.
    void RetainComponent(IComponent& comp) override;
    // Ends every task whose owner's id equals that of comp's owner (exact comparison).
    void OnProcessedComponent(IComponent& comp) override;
    // Checks every task; a hit reports the hitting collider processed and ends its task.
    void UpdateController(float dt) override;
    void OnStartGame() override;
    void OnExitGame() override;

    const std::vector<Platform::Handle<ICollider>>& Colliders() const { return m_colliders; }
    // Running tasks, in creation order (finished ones are dropped at the end of each pass).
    const std::vector<std::unique_ptr<CollisionTask>>& CollisionTasks() const { return m_collisionTasks; }

private:
    void DropFinishedTasks();

    std::vector<Platform::Handle<ICollider>> m_colliders;
    // Owned by pointer: a trigger's event may release another object while a task is checked.
    std::vector<std::unique_ptr<CollisionTask>> m_collisionTasks;
    IGameController& m_gameController;  // owns this controller
    bool m_inPass = false;
};

}  // namespace Velmora::Pretend
