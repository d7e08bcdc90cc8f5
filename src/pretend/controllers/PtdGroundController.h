#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/LayoutRect.h"
#include "pretend/IComponentController.h"
#include "pretend/IGravityable.h"
#include "pretend/IGroundable.h"

namespace Velmora::Pretend {

class IGameController;

// Lets released objects fall until they touch a ground; the bottom of the canvas is the
// ground of last resort (see IGravityable.h), so nothing falls off the screen.
class PtdGroundController : public IComponentController {
public:
    // Gap kept between a resting object's bottom and the canvas bottom.
    static constexpr float CanvasBottomGap = 10.0f;

    explicit PtdGroundController(IGameController& controller);

    void BeginInteraction(PtdObject& obj) override;
    // Starts the fall of obj's first gravityable and marks obj busy.
    void ProcessInteraction(PtdObject& obj) override;
    // Keeps grounds, once each, in registration order.
    void RetainComponent(IComponent& comp) override;
    // Stops the fall of comp's object where it is (a collision hit).
    void OnProcessedComponent(IComponent& comp) override;
    void UpdateController(float dt) override;
    void OnStartGame() override;
    void OnExitGame() override;

    // Whether area's bottom, CanvasBottomGap lower, lies below the canvas bottom: the test
    // under which the canvas bottom acts as a ground.
    static bool ReachedCanvasBottom(const Platform::LayoutRect& area);

    const std::vector<Platform::Handle<IGroundable>>& Groundables() const { return m_groundables; }
    const std::vector<Platform::Handle<IGravityable>>& Gravityables() const { return m_gravityables; }

private:
    bool TouchesGround(const IGravityable& gravityable) const;

    std::vector<Platform::Handle<IGroundable>> m_groundables;
    std::vector<Platform::Handle<IGravityable>> m_gravityables;
    IGameController& m_controller;  // owns this controller
};

}  // namespace Velmora::Pretend
