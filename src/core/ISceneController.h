#pragma once
#include <vector>

namespace Velmora::Core {

class ISceneStarter;

// A per-scene controller run by the scene's starter.
class ISceneController {
public:
    virtual ~ISceneController() = default;
    virtual void InitSceneController(ISceneStarter& sceneStarter) = 0;
    // May rely on every controller of the scene having completed InitSceneController.
    virtual void StartSceneController(ISceneStarter& sceneStarter) = 0;
    virtual void UpdateSceneController(float dt) = 0;
};

}  // namespace Velmora::Core
