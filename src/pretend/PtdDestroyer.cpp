/*
 * Takes the released object of a matching collision event, puts it under the destroyer's own
 * rectangle and plays an animation on it. The target stays marked as in action until one shared
 * finishing step marks it destroyed and broadcasts the filter's event. That step runs from the
 * tweener, or at once when the named tween is missing, so UpdateComponent has to keep running for
 * a destruction to end.
 */
#include "pretend/PtdDestroyer.h"

#include <memory>
#include <utility>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/events/CollisionSenderEv.h"
#include "tween/CTweenMove.h"
#include "tween/CTweenScale.h"
#include "tween/TargetType.h"

namespace Velmora::Pretend {

// The default animation's two tweens live as long as their group plays.
struct PtdDestroyer::Destruction {
    std::unique_ptr<Tween::CTweenMove> move;
    std::unique_ptr<Tween::CTweenScale> scale;
    bool done = false;
};

PtdDestroyer::PtdDestroyer() = default;
// Defined here because destroying m_destructions needs the full Destruction type, which the header
// only declares.
PtdDestroyer::~PtdDestroyer() = default;

void PtdDestroyer::InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) {
    PtdComponentActive::InitComponent(sceneStarter, gameController);
    // The tweener is replaced first, since its groups were given bare pointers to the tweens that
    // the next line frees.
    m_tweener = Tween::CTweenChainer();
    m_destructions.clear();
}

bool PtdDestroyer::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    const auto* collision = dynamic_cast<const CollisionSenderEv*>(&ev);
    if (!collision) return false;
    // The first matching filter decides: if its target can't be taken, later filters are not
    // tried.
    for (const DestroyerEv& filter : m_destroyEvs) {
        if (!filter.Matches(ev, scope, false)) continue;
        const ICollider* released = collision->m_data.m_collider.Get();
        PtdObject* target = released ? released->Owner() : nullptr;
        // A target already on its way out (the same collision heard in a second scope, or a
        // second destroyer) is left to the first destruction.
        if (!target || target == Owner() || target->IsInAction() || target->IsDestroyed()) return false;
        DestroyTarget(*target, filter);
        return true;
    }
    return false;
}

void PtdDestroyer::DestroyTarget(PtdObject& target, const DestroyerEv& filter) {
    PtdObject* self = Owner();
    Platform::LayoutRect* into = self ? self->RootTransform() : nullptr;
    Platform::LayoutRect* targetRoot = target.RootTransform();
    if (!into || !targetRoot) return;

    target.SetIsInAction(true);
    targetRoot->Owner().SetParent(&into->Owner(), true);

    // The target may vanish while the animation runs, so the finishing step looks it up again; the
    // event goes out even when it has gone. The event is copied because that step outlives this
    // call.
    Platform::Handle<PtdObject> targetHandle(&target);
    BaseSenderEv onDestroyed = filter.m_onDestroyedEv;
    auto finish = [this, targetHandle, onDestroyed]() {
        if (PtdObject* t = targetHandle.Get()) {
            t->SetIsInAction(false);
            t->SetIsDestroyed(true);
        }
        BroadcastEvent(onDestroyed);
    };

    if (filter.m_destroyTweenId.empty()) {
        auto owned = std::make_unique<Destruction>();
        Platform::SceneObject* go = &targetRoot->Owner();
        const Platform::Vector2 size = into->RectSize();
        // The anchor is a fraction of the destroyer's size: (0.5, -0.25) in a 200 by 100 rectangle
        // gives (100, -25).
        const Platform::Vector2 anchor{filter.m_anchorFromCenter.x * size.x,
                                       filter.m_anchorFromCenter.y * size.y};
        owned->move = std::make_unique<Tween::CTweenMove>(go, anchor, m_destroyTime, m_destroyEase,
                                                          Tween::TargetType::LayoutRect);
        owned->scale = std::make_unique<Tween::CTweenScale>(go, Platform::Vector2{0, 0}, m_destroyTime, 0.0f,
                                                            m_destroyEase, Tween::TargetType::LayoutRect);
        // The bare pointer stays good when m_destructions grows, because only the owning pointers
        // move and not the Destruction itself.
        Destruction* raw = owned.get();
        m_destructions.push_back(std::move(owned));
        m_tweener.PlayOnly({raw->move.get(), raw->scale.get()}, [finish, raw]() {
            raw->done = true;
            finish();
        });
        return;
    }

    std::vector<Tween::ITween*> tweens = target.Tweener().GetExistingTweens(filter.m_destroyTweenId);
    if (tweens.empty()) {
        // Destroyed all the same, so that the object still respawns.
        Platform::Log::Warning("ptd destroyer of " + Object().Path() + ": object " + target.ObjectId() +
                               " has no tween " + filter.m_destroyTweenId + "; destroyed at once");
        finish();
        return;
    }
    m_tweener.PlayOnly(tweens, std::move(finish));
}

void PtdDestroyer::UpdateComponent(float dt) {
    m_tweener.Update(dt);
    // Finished tweens are freed only after Update has returned, not in their own callback, where
    // the tweener may still be using them.
    std::erase_if(m_destructions, [](const std::unique_ptr<Destruction>& d) { return d->done; });
}

}  // namespace Velmora::Pretend
