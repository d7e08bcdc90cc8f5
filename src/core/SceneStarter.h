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

    VelEngine* Engine() const override { return m_engine.Get(); }
    // The collected controllers that are still there, in order.
    const std::vector<ISceneController*>& Controllers() const override;

    void Start() override;
    void Update(float dt) override;

private:
    // Behaviours of other objects of the scene, any of which can be destroyed before the starter.
    std::vector<Platform::Handle<ISceneController>> m_controllers;
    // Refilled from m_controllers on every Controllers() call, for the caller to read at once;
    // never read by the starter itself.
    mutable std::vector<ISceneController*> m_liveControllers;
    Platform::Handle<VelEngine> m_engine;
};

}  // namespace Velmora::Core
