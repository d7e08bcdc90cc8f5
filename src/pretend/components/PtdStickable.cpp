/*
 * Turns a matching collision event into a stick of one object to another's area. DoStick records
 * the stick in members and either starts a tween or flags an instant move, and UpdateComponent
 * carries that on in later updates. Both routes finish through OnStickDone, which reads m_stickEv,
 * so that pointer is cleared only afterwards. The owner is marked as in action from DoStick until
 * the update that ends the move.
 */
#include "pretend/components/PtdStickable.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "pretend/ICollider.h"
#include "pretend/PtdObject.h"
#include "pretend/events/CollisionSenderEv.h"
#include "pretend/persistence/SaveKeys.h"
#include "tween/CTweenMove.h"
#include "util/Approximately.h"

namespace Velmora::Pretend {

using Platform::LayoutRect;
using Platform::Vector2;

namespace {

// How far area sits from root inside root's subtree (zero when area is root itself).
Vector2 OffsetInside(const LayoutRect& area, const LayoutRect& root) {
    // Adds up anchored positions from area upwards, leaving out root's own: an area at (5, 0)
    // inside a node at (10, 2) directly under root gives (15, 2).
    Vector2 sum;
    for (const Platform::SceneObject* o = &area.Owner(); o && o != &root.Owner(); o = o->Parent()) {
        if (!o->IsDescendantOf(&root.Owner())) return area.AnchoredPosition();
        sum += o->Rect().AnchoredPosition();
    }
    return sum;
}

}  // namespace

PtdStickable::PtdStickable() = default;
PtdStickable::~PtdStickable() = default;

bool PtdStickable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive()) return false;
    for (const StickableEv& entry : m_stickEvs) {
        // The first matching entry ends the search, whether or not it leads to a stick.
        if (!entry.Matches(ev, scope, false)) continue;
        const auto* collision = dynamic_cast<const CollisionSenderEv*>(&ev);
        if (!collision) return false;
        const OnCollideData& data = collision->m_data;
        ICollider* other = data.m_otherCollider.Get();
        ICollider* self = data.m_collider.Get();
        const bool stuck = DoStick(entry, other ? other->Owner() : nullptr, data.m_otherColliderData.m_area.Get(),
                                   self ? self->Owner() : nullptr, data.m_colliderData.m_area.Get());
        if (PtdObject* owner = Owner(); owner && stuck) {
            // The saved pairs change only when DoStick accepted the contact, and they do so at
            // once, not when the move ends.
            owner->ObjectData().RemovePair(SaveKeys::StickToOther);
            owner->ObjectData().InsertPair(KVData(SaveKeys::ColliderArea, data.m_otherColliderData.m_id));
        }
        return false;
    }
    return false;
}

bool PtdStickable::DoStick(const StickableEv& ev, PtdObject* parent, LayoutRect* parentArea, PtdObject* child,
                           LayoutRect* childArea) {
    LayoutRect* childRoot = child ? child->RootTransform() : nullptr;
    if (!childRoot || !parentArea) {
        Platform::Log::Error(Object().LogPrefix() + "PtdStickable got a collision without " +
                             (childRoot ? "an area to stick into" : "an object to stick"));
        return false;
    }
    PtdObject* owner = Owner();
    // Set after the check above, so a rejected contact leaves the owner's state alone.
    if (owner) owner->SetIsInAction(true);

    Vector2 target;
    float duration = ev.m_duration;
    Tween::TweenType kind = Tween::TweenType::By;
    if (ev.m_centerToParent) {
        // A centred target is an absolute anchored position under the new parent, so the
        // reparenting comes before the move. With no offset and a collision area at (15, 2) inside
        // the child, the target is (-15, -2).
        childRoot->Owner().SetParent(&parentArea->Owner(), true);
        // The child's collision area, not its centre, lands on the parent area's anchor.
        target = ev.m_offset - (childArea ? OffsetInside(*childArea, *childRoot) : Vector2{});
        // Only a centred stick trades 0 for the default; an uncentred one keeps 0 and takes the
        // instant path below.
        if (Approximately(duration, 0.0f)) duration = kCentredDefaultDuration;
        kind = Tween::TweenType::To;
    } else {
        target = ev.m_offset;
    }

    m_stickEv = &ev;
    m_child.Reset(child);
    m_parentArea = Platform::LayoutRectRef(&parentArea->Owner());
    m_centred = ev.m_centerToParent;
    // Belongs to the parent at once, before the move ends.
    child->SetParent(parent);
    // Written as a negation so that a NaN duration is treated like zero or a negative one.
    if (!(duration > 0.0f)) {
        // Nothing to glide: done on the first update, without a tween's delay step.
        m_instantOffset = target;
        m_instant = true;
        m_tweenMove = nullptr;
        return true;
    }
    m_instant = false;

    Platform::SceneObject* moved = &childRoot->Owner();
    // The tween is built for one scene object, so another child, or a handle whose object has
    // gone, needs a new one.
    if (!m_move || m_moveTarget.Get() != moved) {
        m_move = std::make_unique<Tween::CTweenMove>(moved, target, duration, m_moveEase, Tween::TargetType::LayoutRect);
        m_moveTarget.Reset(moved);
    }
    // The constructor is not given the tween type, so By or To is written here for a new tween
    // too; a replayed one also needs its target and duration replaced.
    Tween::MoveData& step = m_move->m_data.front();
    step.m_pos = target;
    step.m_tween.m_tweenType = kind;
    step.m_tween.m_timeData->m_duration = RangeData(duration);
    m_move->SetCompleteCallback([this] { OnStickDone(); });
    m_move->Start();
    m_tweenMove = m_move.get();
    return true;
}

void PtdStickable::OnStickDone() {
    // An uncentred child moves by an offset under its old parent and changes parent only here,
    // provided that child, root and area all still exist.
    if (!m_centred) {
        PtdObject* child = m_child.Get();
        LayoutRect* area = m_parentArea.Get();
        if (child && child->RootTransform() && area) child->RootTransform()->Owner().SetParent(&area->Owner(), true);
    }
    if (m_stickEv) BroadcastEvent(m_stickEv->m_onStickedEv);
}

void PtdStickable::UpdateComponent(float dt) {
    if (m_instant) {
        m_instant = false;
        if (PtdObject* child = m_child.Get(); child && child->RootTransform()) {
            LayoutRect& rt = *child->RootTransform();
            // Mirrors the To and By tweens: centred sets the position outright, while uncentred
            // adds, so (3, 4) with an offset of (2, 0) becomes (5, 4).
            rt.SetAnchoredPosition(m_centred ? m_instantOffset : rt.AnchoredPosition() + m_instantOffset);
        }
        OnStickDone();
        m_stickEv = nullptr;
        if (PtdObject* owner = Owner()) owner->SetIsInAction(false);
        return;
    }
    // While UpdateTween returns true the stick goes on. The first false drops the pointer but
    // keeps m_move for a replay.
    if (!m_tweenMove || m_tweenMove->UpdateTween(dt)) return;
    m_tweenMove = nullptr;
    m_stickEv = nullptr;
    if (PtdObject* owner = Owner()) owner->SetIsInAction(false);
}

}  // namespace Velmora::Pretend
