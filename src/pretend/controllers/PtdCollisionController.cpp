/*
 * Collects the scene's colliders and turns each release into a CollisionTask that is tested on
 * every update until it ends. ProcessInteraction picks and orders the candidates once, at release,
 * from the objects' root boxes; the task itself then compares the finer collider areas. A hit
 * finishes all tasks with the same object id before the game controller hears of it. Finished
 * tasks stay in the list until the pass is over, because events raised during the pass can add
 * tasks or finish others.
 */
#include "pretend/controllers/PtdCollisionController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/IGameController.h"
#include "pretend/PtdCollider.h"
#include "pretend/PtdObject.h"
#include "util/LayoutRectExt.h"
#include "util/RectExt.h"
#include "util/StringExt.h"

namespace Velmora::Pretend {

namespace {

bool Contains(const std::vector<Platform::Handle<ICollider>>& list, const ICollider* c) {
    for (const auto& h : list)
        if (h.Get() == c) return true;
    return false;
}

// True when at least one area id of the collider matches the pattern under the given comparison
// rule. OnStartGame uses it for both sides of a trigger.
bool NamesAnAreaOf(const ICollider& collider, const std::string& pattern, ComparisonType rule) {
    for (const ColliderData& area : collider.Colliders())
        if (StringExt::Matches(area.m_id, pattern, rule)) return true;
    return false;
}

}  // namespace

PtdCollisionController::PtdCollisionController(IGameController& gameController)
    : m_gameController(gameController) {}

void PtdCollisionController::BeginInteraction(PtdObject&) {}
void PtdCollisionController::OnStartGame() {
    // Said once at start, so that a trigger that can never fire is not a silent mystery. A
    // trigger that names none of its own collider's areas is told by the collider itself.
    for (const auto& h : m_colliders) {
        // The triggers are read from PtdCollider itself, so other kinds of ICollider serve only as
        // possible partners below.
        const auto* collider = dynamic_cast<const PtdCollider*>(h.Get());
        if (!collider) continue;
        for (std::size_t i = 0; i < collider->m_collisionTriggers.size(); ++i) {
            const CollisionData& t = collider->m_collisionTriggers[i];
            // A trigger may be met from either side: its owner can be the released collider or the
            // one that is hit. Both roles are worked out once, before the search for a partner.
            const bool ownIsReleased = NamesAnAreaOf(*collider, t.m_colliderId, t.m_comparisonCollider);
            const bool ownIsOther = NamesAnAreaOf(*collider, t.m_otherColliderId, t.m_comparisonOther);
            if (!ownIsReleased && !ownIsOther) continue;
            bool canFire = false;
            for (const auto& o : m_colliders) {
                const ICollider* other = o.Get();
                if (!other || other == collider) continue;
                // The partner must fill the opposite role. If the owner has the area in
                // m_colliderId, another collider needs the one in m_otherColliderId, and the
                // reverse.
                if ((ownIsReleased && NamesAnAreaOf(*other, t.m_otherColliderId, t.m_comparisonOther)) ||
                    (ownIsOther && NamesAnAreaOf(*other, t.m_colliderId, t.m_comparisonCollider))) {
                    canFire = true;
                    break;
                }
            }
            if (!canFire)
                Platform::Log::Warning("ptd collider of " + collider->Object().Path() + ": trigger " +
                                       std::to_string(i) + " (" + t.m_colliderId + " / " + t.m_otherColliderId +
                                       ") names an area that no other collider of the scene has; it never fires");
        }
    }
}
void PtdCollisionController::OnExitGame() {}

void PtdCollisionController::RetainComponent(IComponent& comp) {
    auto* collider = dynamic_cast<ICollider*>(&comp);
    if (collider && !Contains(m_colliders, collider)) m_colliders.emplace_back(collider);
}

void PtdCollisionController::ProcessInteraction(PtdObject& obj) {
    std::vector<ICollider*> own;
    obj.ComponentSystem().GetComponents<ICollider>(own);
    std::vector<Platform::Handle<ICollider>> targets;
    std::vector<Platform::Rect> targetBoxes;
    for (ICollider* c : own) {
        // Activity of the object's own colliders is settled here at release; CheckCollision does
        // not test it again for targets.
        if (!c->IsActive()) continue;
        const PtdObject* owner = c->Owner();
        const Platform::LayoutRect* root = owner ? owner->RootTransform() : nullptr;
        if (!root) continue;
        targets.emplace_back(c);
        // Pushed together with targets, so targetBoxes[t] is the box of targets[t] in the loop
        // below.
        targetBoxes.push_back(LayoutRectExt::RectAgainstRoot(*root));
    }

    // Near candidates go to the front, each before the near ones found earlier; the rest
    // follow in registration order.
    std::vector<Platform::Handle<ICollider>> nearFirst;
    std::vector<Platform::Handle<ICollider>> rest;
    for (const Platform::Handle<ICollider>& handle : m_colliders) {
        const ICollider* candidate = handle.Get();
        const PtdObject* candidateObject = candidate ? candidate->Owner() : nullptr;
        const Platform::LayoutRect* candidateRoot =
            candidateObject ? candidateObject->RootTransform() : nullptr;
        if (!candidateRoot) continue;
        const Platform::Rect candidateBox = LayoutRectExt::RectAgainstRoot(*candidateRoot);
        for (std::size_t t = 0; t < targets.size(); ++t) {
            const PtdObject* targetObject = targets[t]->Owner();
            // Colliders of the released object itself are no candidates. The comparison is by
            // object id, and the break gives up this candidate for the remaining targets too.
            if (StringExt::IsEqual(candidateObject->ObjectId(), targetObject->ObjectId())) break;
            const Platform::Rect& targetBox = targetBoxes[t];
            Platform::Rect column = candidateBox;
            // Moves the candidate to the target's height so that only sideways overlap counts. A
            // candidate at y 300 is tested as if it stood at the target's y 50, so it qualifies
            // however far above or below it is.
            column.y = targetBox.y;
            if (!RectExt::Intersects(targetBox, column)) continue;
            const float dx = candidateBox.x - targetBox.x;
            const float dy = candidateBox.y - targetBox.y;
            // The distance uses the real positions, not the shifted column. Offsets of 30 and 40
            // give 50, which is near; 60 and 80 give exactly 100, which is not.
            if (std::sqrt(dx * dx + dy * dy) < NearDistance)
                nearFirst.push_back(handle);
            else
                rest.push_back(handle);
        }
    }
    std::vector<Platform::Handle<ICollider>> candidates;
    candidates.reserve(nearFirst.size() + rest.size());
    // If A is near, B far and C near, in registration order, the task gets C, A, B.
    candidates.insert(candidates.end(), nearFirst.rbegin(), nearFirst.rend());
    candidates.insert(candidates.end(), rest.begin(), rest.end());
    // An earlier task of the same object is not ended here, so one object can own several at once.
    // UpdateController and OnProcessedComponent therefore finish tasks by object id.
    m_collisionTasks.push_back(
        std::make_unique<CollisionTask>(obj, std::move(targets), std::move(candidates)));
}

void PtdCollisionController::UpdateController(float) {
    // While this is set, OnProcessedComponent only marks tasks. Erasing one mid-pass would shift
    // the indexes and could destroy the task being worked on.
    m_inPass = true;
    // Index loop: a trigger's event may release an object, which appends a task.
    for (std::size_t i = 0; i < m_collisionTasks.size(); ++i) {
        // The reference stays valid when the vector grows, since only the owning pointers move and
        // not the tasks.
        CollisionTask& task = *m_collisionTasks[i];
        if (task.IsFinished()) continue;
        ICollider* hit = task.CheckCollision();
        if (!hit) continue;
        // The object is done with: an older task of the same object would fire its trigger a
        // second time on the next frame.
        if (const PtdObject* owner = task.Owner()) {
            for (const auto& other : m_collisionTasks)
                if (other->Owner() && other->Owner()->ObjectId() == owner->ObjectId()) other->Finish();
        }
        // Needed when the owner is already gone, because the loop above is then skipped.
        task.Finish();
        // Reported last, with the tasks already finished, so whatever this call sets off finds
        // them ended.
        m_gameController.OnComponentProcessed(this, *hit);
    }
    m_inPass = false;
    DropFinishedTasks();
}

void PtdCollisionController::OnProcessedComponent(IComponent& comp) {
    const PtdObject* owner = comp.Owner();
    if (!owner) return;
    for (const auto& task : m_collisionTasks) {
        const PtdObject* taskOwner = task->Owner();
        // Compares ids and not pointers, so each task whose owner carries the same id is ended.
        if (taskOwner && taskOwner->ObjectId() == owner->ObjectId()) task->Finish();
    }
    // Outside a pass no loop is using the list, so finished tasks can go at once.
    if (!m_inPass) DropFinishedTasks();
}

void PtdCollisionController::DropFinishedTasks() {
    // A task whose object is gone can never be reported processed: it goes too.
    std::erase_if(m_collisionTasks,
                  [](const std::unique_ptr<CollisionTask>& t) { return t->IsFinished() || !t->Owner(); });
}

}  // namespace Velmora::Pretend
