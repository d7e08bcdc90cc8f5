/*
 * Tests one released object's colliders against its list of candidates and returns the first of
 * its own colliders that makes an accepted contact. The lists are fixed at construction and walked
 * in order, so candidates placed earlier win. Positions, activity and busy state are read again on
 * each call, which lets the same task be repeated frame after frame.
 */
#include "pretend/controllers/CollisionTask.h"

#include <utility>

#include "util/LayoutRectExt.h"
#include "util/RectExt.h"

namespace Velmora::Pretend {

CollisionTask::CollisionTask(PtdObject& owner, std::vector<Platform::Handle<ICollider>> targets,
                             std::vector<Platform::Handle<ICollider>> checkedColliders)
    : m_owner(&owner), m_targets(std::move(targets)), m_checkedColliders(std::move(checkedColliders)) {}

ICollider* CollisionTask::CheckCollision() {
    for (const Platform::Handle<ICollider>& targetHandle : m_targets) {
        ICollider* target = targetHandle.Get();
        // Handles are resolved on each call because a collider may have gone since the task was
        // built.
        if (!target) continue;
        const PtdObject* targetObject = target->Owner();
        // Picked up again (or still animating): tested once it is let go.
        if (!targetObject || targetObject->IsInAction()) continue;
        const std::vector<ColliderData>& targetAreas = target->Colliders();
        for (const Platform::Handle<ICollider>& candidateHandle : m_checkedColliders) {
            ICollider* candidate = candidateHandle.Get();
            // A candidate's activity is tested here on each call, so one that is switched on after
            // the release can still be hit.
            if (!candidate || !candidate->IsActive()) continue;
            const std::vector<ColliderData>& candidateAreas = candidate->Colliders();
            for (const ColliderData& targetArea : targetAreas) {
                const Platform::LayoutRect* targetRect = targetArea.m_area.Get();
                if (!targetRect) continue;
                const Platform::Rect targetBox = LayoutRectExt::RectAgainstRoot(*targetRect);
                for (const ColliderData& candidateArea : candidateAreas) {
                    const Platform::LayoutRect* candidateRect = candidateArea.m_area.Get();
                    if (!candidateRect) continue;
                    if (!RectExt::Intersects(targetBox, LayoutRectExt::RectAgainstRoot(*candidateRect)))
                        continue;
                    // Assigned in place: the strings keep their capacity from frame to frame.
                    m_contact.m_collider = targetHandle;
                    m_contact.m_colliderData = targetArea;
                    m_contact.m_otherCollider = candidateHandle;
                    m_contact.m_otherColliderData = candidateArea;
                    // IsSticking reads the contact, so all four fields must be filled in first. A
                    // sticking pair is passed over and the search goes on with the next area.
                    if (m_contact.IsSticking()) continue;
                    // The released side is asked first, and the candidate only if that side
                    // declines. Whichever accepts, the returned collider is the released object's.
                    if (target->ShouldCollide(m_contact) || candidate->ShouldCollide(m_contact))
                        return target;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace Velmora::Pretend
