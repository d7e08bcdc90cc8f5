#include "core/VelEngine.h"

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Core {

using Platform::Log;

VelEngine* VelEngine::Instance() {
    VelEngine* e = s_instance.Get();
    return (e && !e->IsDestroying() && !e->Object().IsDestroying()) ? e : nullptr;
}

void VelEngine::Awake() {
    if (VelEngine* live = Instance(); live && live != this) {
        Object().Destroy();
        return;
    }
    s_instance.Reset(this);
    Platform::World* world = GetWorld();
    for (const Platform::ObjectTemplate& t : m_systemTemplates) {
        // Instantiated under the engine with its local values; the systems survive with it.
        Platform::SceneObject* obj = world->Scenes().InstantiateTemplate(t, &Object());
        if (!obj) continue;
        ISystem* system = obj->GetBehaviour<ISystem>();
        if (!system) {
            Log::Error("system template " + t.path + " has no system on its root object");
            continue;
        }
        system->InitSystem();
        m_systems.emplace_back(system);
    }
    for (const Platform::Handle<ISystem>& h : m_systems)
        if (ISystem* s = h.Get()) s->StartSystem(*this);
    m_sceneListener = world->Scenes().AddSceneLoadedListener([this](int index) { OnSceneLoaded(index); });
    Object().MarkSurviveSceneLoad();
}

void VelEngine::Update(float dt) {
    for (const Platform::Handle<ISystem>& h : m_systems)
        if (ISystem* s = h.Get()) s->UpdateSystem(dt);
}

void VelEngine::OnSceneLoaded(int buildIndex) {
    for (const Platform::Handle<ISystem>& h : m_systems)
        if (ISystem* s = h.Get()) s->OnChangeScene(buildIndex);
}

void VelEngine::OnDestroy() {
    if (s_instance.Get() != this) return;
    if (m_sceneListener) GetWorld()->Scenes().RemoveSceneLoadedListener(m_sceneListener);
    m_systems.clear();
    s_instance.Reset();
}

}  // namespace Velmora::Core
