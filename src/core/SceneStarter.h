#pragma once
#include <vector>

#include "core/ISceneController.h"
#include "core/ISceneStarter.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace Velmora::Core {

// One per scene: before the scene's first frame it collects the controllers of the listed
// objects, initialises them all, starts them all, then updates them every frame.
class SceneStarter : public Platform::Behaviour, public ISceneStarter {
public:
    std::vector<Platform::Handle<Platform::SceneObject>> m_sceneControllerObjs;

    template <class V>
    void Fields(V& v) {
        v("m_sceneControllerObjs", m_sceneControllerObjs);
    }

    VelEngine* Engine() const override { return m_engine; }
    const std::vector<ISceneController*>& Controllers() const override { return m_controllers; }

    void Start() override;
    void Update(float dt) override;

private:
    std::vector<ISceneController*> m_controllers;
    VelEngine* m_engine = nullptr;
};

}  // namespace Velmora::Core
