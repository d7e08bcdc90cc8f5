/*
 * Passes a behaviour's requests on to the world that its object belongs to: enabled changes,
 * tasks, redraws and destruction. Without an object or a world, these calls change at most the
 * behaviour's own flags.
 */
#include "platform/Behaviour.h"

#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Velmora::Platform {

Behaviour::~Behaviour() = default;

World* Behaviour::GetWorld() const { return m_object ? m_object->GetWorld() : nullptr; }

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (m_object && m_object->IsLive() && m_object->GetWorld()) m_object->GetWorld()->OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return m_enabled && m_object && m_object->ActiveInHierarchy(); }

std::string_view Behaviour::TypeName() const {
    if (!m_typeInfo) {
        // Made in code rather than by the registry: looked up once it belongs to a world.
        const World* world = GetWorld();
        // typeid(*this) yields the most derived type because Behaviour is polymorphic. A lookup
        // that finds nothing leaves the pointer null, so the next call searches again.
        if (world) m_typeInfo = world->Context().Types().FindByType(typeid(*this));
    }
    return m_typeInfo ? std::string_view(m_typeInfo->name) : std::string_view();
}

void Behaviour::StartTask(Task task) {
    World* world = GetWorld();
    if (!world || !m_object->IsLive() || m_destroying) return;
    if (!m_object->ActiveInHierarchy()) {
        Log::Warning("cannot start a task on the inactive object " + m_object->Path());
        return;
    }
    world->StartTask(*this, std::move(task));
}

void Behaviour::StopAllTasks() {
    if (World* world = GetWorld()) world->StopTasks(*this);
}

void Behaviour::MarkVisualDirty() const {
    if (m_object && m_object->IsLive() && m_object->GetWorld()) m_object->GetWorld()->MarkVisualDirty();
}

void Behaviour::Destroy() {
    if (m_destroying) return;
    // Set before queueing, so a repeated call returns early and the behaviour is queued at most
    // once. From here on StartTask drops new tasks.
    m_destroying = true;
    if (m_object && m_object->IsLive() && m_object->GetWorld()) m_object->GetWorld()->QueueDestroy(*this);
}

}  // namespace Velmora::Platform
