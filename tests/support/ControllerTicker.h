#pragma once
#include "platform/Behaviour.h"
#include "pretend/PtdGameController.h"

namespace Velmora::Testing {

// Steps a game controller from the world's update phase, as the scene starter does.
class ControllerTicker : public Platform::Behaviour {
public:
    Pretend::PtdGameController* controller = nullptr;
    void Update(float dt) override {
        if (controller) controller->UpdateSceneController(dt);
    }
};

}  // namespace Velmora::Testing
