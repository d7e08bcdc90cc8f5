#include "core/SceneStarter.h"

#include <algorithm>

#include "core/VelEngine.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace Velmora::Core {

void SceneStarter::Start() {
    m_engine = VelEngine::Of(*GetWorld());
    for (const auto& handle : m_sceneControllerObjs) {
        Platform::SceneObject* obj = handle.Get();
        ISceneController* controller = obj ? obj->GetBehaviour<ISceneController>() : nullptr;
        if (!controller) {
            Platform::Log::Error("scene controller objects " + (obj ? obj->Name() : std::string()) +
                                 " is not a scene controller");
            continue;
        }
        if (std::find(m_controllers.begin(), m_controllers.end(), controller) == m_controllers.end())
            m_controllers.push_back(controller);
    }
    for (ISceneController* c : m_controllers) c->InitSceneController(*this);
    for (ISceneController* c : m_controllers) c->StartSceneController(*this);
}

void SceneStarter::Update(float dt) {
    for (ISceneController* c : m_controllers) c->UpdateSceneController(dt);
}

}  // namespace Velmora::Core
