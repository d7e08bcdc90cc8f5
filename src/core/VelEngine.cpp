/*
 * Runs the long-lived systems of one game context. Awake claims the context's engine role, then
 * instantiates, initialises and starts the systems, and only after that subscribes to scene loads.
 * From then on Update and OnSceneLoaded pass each call on in creation order, skipping systems
 * already destroyed. OnDestroy gives the role back.
 */
#include "core/VelEngine.h"

#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Core {

using Platform::Log;

namespace {
// An engine already being destroyed reads as none, so Awake of a new one can claim the role before
// the old one's OnDestroy has run.
VelEngine* Live(const Platform::GameContext* context) {
    // Only an engine claims the role, so the behaviour is one.
    auto* e = context ? static_cast<VelEngine*>(context->Engine()) : nullptr;
    return (e && !e->IsDestroying() && !e->Object().IsDestroying()) ? e : nullptr;
}
}  // namespace

VelEngine* VelEngine::Instance() { return Live(Platform::GameContext::Current()); }

VelEngine* VelEngine::Of(const Platform::World& world) { return Live(&world.Context()); }

void VelEngine::Awake() {
    Platform::World* world = GetWorld();
    if (VelEngine* live = Of(*world); live && live != this) {
        Object().Destroy();
        return;
    }
    world->Context().SetEngine(this);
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
    // A second pass, because StartSystem may look up other systems with GetSystem: those that
    // could be made are all initialised by now, whatever the template order.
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
    Platform::GameContext& context = GetWorld()->Context();
    // An engine that gave way in Awake, or was replaced since, must not clear the role of the
    // current one.
    if (context.Engine() != this) return;
    if (m_sceneListener) GetWorld()->Scenes().RemoveSceneLoadedListener(m_sceneListener);
    m_systems.clear();
    context.SetEngine(nullptr);
}

}  // namespace Velmora::Core
