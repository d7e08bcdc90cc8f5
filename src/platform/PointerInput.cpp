#include "platform/PointerInput.h"

#include <algorithm>

#include "platform/CanvasGroup.h"
#include "platform/DebugCheck.h"
#include "platform/Image.h"
#include "platform/RectMask.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace {
// Ten fingers and a mouse cover every device we ship on; queues grow once if ever needed.
constexpr std::size_t kReservedPointers = 11;
constexpr std::size_t kReservedEvents = 64;

// The hit test casts by the role: a role is only ever that of a class the behaviour is.
[[maybe_unused]] bool RoleFitsType(const Behaviour& b, HitRole role) {
    switch (role) {
        case HitRole::Image:
            return dynamic_cast<const Image*>(&b) != nullptr;
        case HitRole::Text:
            return dynamic_cast<const Text*>(&b) != nullptr;
        case HitRole::Group:
            return dynamic_cast<const CanvasGroup*>(&b) != nullptr;
        case HitRole::Mask:
            return dynamic_cast<const RectMask*>(&b) != nullptr;
        case HitRole::None:
            return true;
    }
    return false;
}
}  // namespace

PointerInput::PointerInput(World& world) : m_world(world) {
    m_queue.reserve(kReservedEvents);
    m_routing.reserve(kReservedEvents);
    m_cancels.reserve(kReservedPointers);
    m_pointers.reserve(kReservedPointers);
}

void PointerInput::Down(int pointerId, Vector2 screenPos) { m_queue.push_back({Kind::Down, pointerId, screenPos}); }

void PointerInput::Move(int pointerId, Vector2 screenPos) { m_queue.push_back({Kind::Move, pointerId, screenPos}); }

void PointerInput::Up(int pointerId, Vector2 screenPos) { m_queue.push_back({Kind::Up, pointerId, screenPos}); }

void PointerInput::CancelAll() {
    // Play the queue forward over the routed state to learn which pointers will still be
    // down, and where, once it has been routed.
    m_cancels.clear();
    for (const Pointer& p : m_pointers) m_cancels.push_back({Kind::Cancel, p.id, p.position});
    for (const Queued& q : m_queue) {
        auto it = std::find_if(m_cancels.begin(), m_cancels.end(),
                               [&q](const Queued& c) { return c.pointerId == q.pointerId; });
        if (q.kind == Kind::Up || q.kind == Kind::Cancel) {
            if (it != m_cancels.end()) m_cancels.erase(it);
        } else if (it != m_cancels.end()) {
            it->pos = q.pos;
        } else if (q.kind == Kind::Down) {
            m_cancels.push_back({Kind::Cancel, q.pointerId, q.pos});
        }
    }
    m_queue.insert(m_queue.end(), m_cancels.begin(), m_cancels.end());
    m_cancels.clear();
}

void PointerInput::Dispatch() {
    if (m_dispatching) return;  // a listener stepping the world must not route the same events twice
    m_dispatching = true;
    // Events injected by listeners while routing wait for the next frame.
    m_routing.swap(m_queue);
    for (std::size_t i = 0; i < m_routing.size(); ++i) {
        const Queued q = m_routing[i];
        switch (q.kind) {
            case Kind::Down: RouteDown(q.pointerId, q.pos); break;
            case Kind::Move: RouteMove(q.pointerId, q.pos); break;
            case Kind::Up: RouteUp(q.pointerId, q.pos, true); break;
            case Kind::Cancel: RouteUp(q.pointerId, q.pos, false); break;
        }
    }
    m_routing.clear();
    m_dispatching = false;
}

bool PointerInput::AnyPressed() const { return !m_pointers.empty(); }

PointerInput::Pointer* PointerInput::Find(int pointerId) {
    for (Pointer& p : m_pointers)
        if (p.id == pointerId) return &p;
    return nullptr;
}

SceneObject* PointerInput::HitTest(Vector2 screenPos) const {
    // Reverse drawing order: the first object that takes the hit is the topmost one.
    const auto& roots = m_world.Roots();
    for (std::size_t i = roots.size(); i-- > 0;)
        if (SceneObject* hit = HitInSubtree(*roots[i], screenPos)) return hit;
    return nullptr;
}

SceneObject* PointerInput::HitInSubtree(SceneObject& object, Vector2 pos) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return nullptr;
    bool target = false;
    for (const auto& owned : object.Behaviours()) {
        Behaviour* b = owned.get();
        if (!b->Enabled() || b->IsDestroying()) continue;
        // One virtual call per behaviour: a hit test visits every object of a busy screen.
        const HitRole role = b->HitTestRole();
        VELMORA_CHECK(RoleFitsType(*b, role),
                      "a behaviour's hit role is that of a UI component it derives from");
        switch (role) {
            case HitRole::Image: target = target || static_cast<const Image*>(b)->RaycastTarget(); break;
            case HitRole::Text: target = target || static_cast<const Text*>(b)->RaycastTarget(); break;
            case HitRole::Group:
                if (!static_cast<const CanvasGroup*>(b)->BlocksRaycasts()) return nullptr;
                break;
            case HitRole::Mask:
                if (!object.Rect().ContainsWorldPoint(pos)) return nullptr;
                break;
            case HitRole::None: break;
        }
    }
    for (std::size_t i = object.ChildCount(); i-- > 0;)
        if (SceneObject* hit = HitInSubtree(*object.Child(i), pos)) return hit;
    if (target && object.Rect().ContainsWorldPoint(pos)) return &object;
    return nullptr;
}

PointerEventRelay* PointerInput::NearestRelay(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const auto& owned : o->Behaviours()) {
            auto* relay = dynamic_cast<PointerEventRelay*>(owned.get());
            if (relay && !relay->IsDestroying() && relay->IsActiveAndEnabled()) return relay;
        }
    }
    return nullptr;
}

void PointerInput::Send(const Handle<PointerEventRelay>& relay, PointerEventType type, const PointerEventData& data) {
    PointerEventRelay* r = relay.Get();
    if (!r || r->IsDestroying()) return;
    // Destruction is deferred, and only the object it was asked of is marked until then.
    for (const SceneObject* o = r->ObjectPtr(); o; o = o->Parent())
        if (o->IsDestroying()) return;
    r->Dispatch(type, data);
}

void PointerInput::RouteDown(int pointerId, Vector2 pos) {
    if (Pointer* held = Find(pointerId)) RouteUp(pointerId, held->position, true);
    SceneObject* hit = HitTest(pos);
    Pointer& p = m_pointers.emplace_back();
    p.id = pointerId;
    p.position = pos;
    p.pressPosition = pos;
    p.pressedObject.Reset(hit);
    p.pressRelay.Reset(hit ? NearestRelay(*hit) : nullptr);
    p.dragging = false;
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = pos;
    data.pressPosition = pos;
    // A copy: listeners run while the pointer list is borrowed.
    Handle<PointerEventRelay> relay = p.pressRelay;
    Send(relay, PointerEventType::Down, data);
}

void PointerInput::RouteMove(int pointerId, Vector2 pos) {
    Pointer* p = Find(pointerId);
    if (!p) return;
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = pos;
    data.delta = pos - p->position;
    data.pressPosition = p->pressPosition;
    data.dragging = true;
    p->position = pos;
    bool begins = false;
    if (!p->dragging) {
        if (Vector2::Distance(pos, p->pressPosition) <= m_dragThreshold) return;
        p->dragging = true;
        begins = true;
    }
    Handle<PointerEventRelay> relay = p->pressRelay;
    if (begins) Send(relay, PointerEventType::BeginDrag, data);
    Send(relay, PointerEventType::Drag, data);
}

void PointerInput::RouteUp(int pointerId, Vector2 pos, bool mayClick) {
    auto it = std::find_if(m_pointers.begin(), m_pointers.end(),
                           [pointerId](const Pointer& p) { return p.id == pointerId; });
    if (it == m_pointers.end()) return;
    Pointer p = std::move(*it);
    m_pointers.erase(it);

    // Decided before any listener runs: an up listener may move or destroy what is under us.
    bool click = false;
    SceneObject* pressed = p.pressedObject.Get();
    PointerEventRelay* relay = p.pressRelay.Get();
    if (mayClick && pressed && relay) {
        SceneObject* over = HitTest(pos);
        click = over && (over == pressed || over->IsDescendantOf(pressed)) && NearestRelay(*over) == relay;
    }

    PointerEventData data;
    data.pointerId = pointerId;
    data.position = pos;
    data.delta = pos - p.position;
    data.pressPosition = p.pressPosition;
    data.dragging = p.dragging;
    Send(p.pressRelay, PointerEventType::Up, data);
    if (click) Send(p.pressRelay, PointerEventType::Click, data);
    if (p.dragging) Send(p.pressRelay, PointerEventType::EndDrag, data);
}

}  // namespace Velmora::Platform
