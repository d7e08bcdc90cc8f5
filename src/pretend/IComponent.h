#pragma once
#include <string>

namespace Velmora::Core {
class ISceneStarter;
}

namespace Velmora::Pretend {

class PtdObject;
class IGameController;

// What every component of an interactive object implements.
class IComponent {
public:
    virtual ~IComponent() = default;
    // The component's index in its object's component list, in decimal.
    virtual const std::string& ComponentId() const = 0;
    virtual void SetComponentId(std::string id) = 0;
    virtual PtdObject* Owner() const = 0;
    virtual void SetOwner(PtdObject* owner) = 0;
    virtual void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) = 0;
    virtual void OnAwakeGame() = 0;
    virtual void OnStartGame() = 0;
    virtual void Reinit() = 0;
    virtual void OnLoaded() = 0;
};

}  // namespace Velmora::Pretend
