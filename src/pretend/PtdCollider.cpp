#include "pretend/PtdCollider.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/OnCollideData.h"
#include "pretend/PtdObject.h"
#include "pretend/events/CollisionSenderEv.h"
#include "pretend/persistence/SaveKeys.h"
#include "util/StringExt.h"

namespace Velmora::Pretend {

void PtdCollider::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // A second initialisation must not build the runtime areas twice.
    if (m_hasRuntimeCollider && !m_runtimeBuilt) {
        m_runtimeBuilt = true;
        for (const RuntimeColliderData& runtime : m_runtimeColliders)
            if (std::optional<ColliderData> area = runtime.Generate())
                m_colliders.push_back(std::move(*area));
    }
    m_rootLayoutRect = &Object().Rect();
    ReportContentFaults();
}

// Said once here so that the per-frame check can skip these quietly.
void PtdCollider::ReportContentFaults() const {
    const std::string who = "ptd collider of " + Object().Path();
    if (m_colliders.empty()) {
        Platform::Log::Warning(who + " has no collision areas; it never collides");
        return;
    }
    for (const ColliderData& area : m_colliders)
        if (!area.m_area)
            Platform::Log::Warning(who + ": collision area " + area.m_id +
                                   " has no layout rectangle; it is skipped");
    // Whichever side this collider is on, one of a trigger's two patterns names one of its own
    // areas; a trigger where neither does can never fire.
    for (std::size_t i = 0; i < m_collisionTriggers.size(); ++i) {
        const CollisionData& trigger = m_collisionTriggers[i];
        bool namesOwnArea = false;
        for (const ColliderData& area : m_colliders) {
            if (StringExt::Matches(area.m_id, trigger.m_colliderId, trigger.m_comparisonCollider) ||
                StringExt::Matches(area.m_id, trigger.m_otherColliderId, trigger.m_comparisonOther)) {
                namesOwnArea = true;
                break;
            }
        }
        if (!namesOwnArea)
            Platform::Log::Warning(who + ": trigger " + std::to_string(i) + " (" + trigger.m_colliderId +
                                   " / " + trigger.m_otherColliderId +
                                   ") names none of its collision areas; it never fires");
    }
}

bool PtdCollider::ShouldCollide(const OnCollideData& collideData) {
    for (const CollisionData& trigger : m_collisionTriggers) {
        if (!trigger.Matches(collideData)) continue;
        CollisionSenderEv ev(trigger.m_senderEv, collideData);
        // An empty sender setting still counts as a hit; it only sends nothing.
        if (ev.IsSendable()) {
            const ICollider* released = collideData.m_collider.Get();
            const ICollider* other = collideData.m_otherCollider.Get();
            const bool releasedIsMine = released && released->Owner() == Owner();
            const ICollider* oppositeSide = releasedIsMine ? other : released;
            if (PtdObject* opposite = oppositeSide ? oppositeSide->Owner() : nullptr)
                opposite->OnReceiveEvent(ev, EventScope::Internal);
            BroadcastEvent(ev);
        }
        return true;
    }
    return false;
}

std::optional<ParentAreaData> PtdCollider::ProvideData(const SaveObjectData& data) {
    const PtdObject* owner = Owner();
    if (!owner) return std::nullopt;
    std::string parent;
    if (!data.TryGetString(SaveKeys::Parent, parent) || !StringExt::IsEqual(parent, owner->ObjectId()))
        return std::nullopt;
    std::string areaId;
    if (!data.TryGetString(SaveKeys::ColliderArea, areaId)) return std::nullopt;
    for (const ColliderData& area : m_colliders) {
        if (!StringExt::IsEqual(area.m_id, areaId)) continue;
        // The first entry with that id decides, even when its rectangle is missing.
        if (Platform::LayoutRect* rt = area.m_area.Get()) return ParentAreaData{rt};
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace Velmora::Pretend
