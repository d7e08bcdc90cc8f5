/*
 * Takes a scene's controllers through collecting, initialising, starting and then updating, in the
 * order their objects are listed. They are held by handle, so one destroyed along the way is
 * passed over.
 */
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
        // An object listed twice must not have its controller initialised and updated twice.
        if (std::find(m_controllers.begin(), m_controllers.end(), controller) == m_controllers.end())
            m_controllers.emplace_back(controller);
    }
    for (const auto& h : m_controllers)
        if (ISceneController* c = h.Get()) c->InitSceneController(*this);
    for (const auto& h : m_controllers)
        if (ISceneController* c = h.Get()) c->StartSceneController(*this);
}

void SceneStarter::Update(float dt) {
    for (const auto& h : m_controllers)
        if (ISceneController* c = h.Get()) c->UpdateSceneController(dt);
}

const std::vector<ISceneController*>& SceneStarter::Controllers() const {
    // One buffer serves every call, and GetController comes through here too, so a caller looping
    // over the returned list must not call either meanwhile.
    m_liveControllers.clear();
    for (const auto& h : m_controllers)
        if (ISceneController* c = h.Get()) m_liveControllers.push_back(c);
    return m_liveControllers;
}

}  // namespace Velmora::Core
