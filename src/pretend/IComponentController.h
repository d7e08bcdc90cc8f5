#pragma once

namespace Velmora::Pretend {

class IComponent;
class PtdObject;

// An object controller of a play scene (collision, ground, destruction, layers, drawing).
class IComponentController {
public:
    virtual ~IComponentController() = default;
    virtual void BeginInteraction(PtdObject& obj) = 0;
    virtual void ProcessInteraction(PtdObject& obj) = 0;
    virtual void RetainComponent(IComponent& comp) = 0;
    virtual void OnProcessedComponent(IComponent& comp) = 0;
    virtual void UpdateController(float dt) = 0;
    virtual void OnStartGame() = 0;
    virtual void OnExitGame() = 0;
};

}  // namespace Velmora::Pretend
