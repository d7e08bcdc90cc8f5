#pragma once
#include <vector>

#include "platform/Handle.h"
#include "platform/PointerEventRelay.h"
#include "platform/Vector2.h"

namespace Velmora::Platform {

class World;
class SceneObject;

// Routes pointer input to scene objects. Every source (tests, input scripts, SDL mouse and
// touch) injects through Down/Move/Up; events are queued and routed in the frame's input
// phase. A press goes to the topmost drawn object under the point whose image or text label
// takes pointer hits, inside every enabled clipping mask above it and under no group that
// blocks hits; each event goes to the nearest relay on that object or its ancestors.
// A drag begins once the pointer has moved more than the drag threshold from the press.
// On release: up, then click (when released over the pressed object), then end drag.
//
// Details the routing settles:
// - The relay is chosen at the press and keeps every later event of that press, even when
//   the pointer leaves its object. A press on nothing (or on an object with no relay above
//   it) is still tracked; its moves and release reach nobody.
// - The move that first passes the threshold sends begin drag, then drag, both with that
//   move's delta; every later move of the press sends drag, also when it does not move.
// - Click needs the object under the release point to be the pressed object, or one of its
//   descendants that has no nearer relay of its own. The release point is hit-tested before
//   the up is sent, so up listeners that move objects do not change the outcome.
// - Deltas are since the previous event of the same pointer (zero at the down).
// - A down for a pointer that is still pressed first releases the old press where it was.
// - A relay destroyed, disabled or deactivated during a press is skipped; objects that are
//   being destroyed take no hits.
class PointerInput {
public:
    explicit PointerInput(World& world);

    void Down(int pointerId, Vector2 screenPos);
    void Move(int pointerId, Vector2 screenPos);
    void Up(int pointerId, Vector2 screenPos);
    // Releases every pressed pointer where it is (focus loss, scene change): an up, and an end
    // drag when dragging, but never a click, is queued for each pointer that is pressed once
    // the events already queued are routed.
    void CancelAll();

    // Routes the queued events; called by the world at the start of a frame.
    void Dispatch();

    // Topmost object that takes a pointer hit at the screen point, or null.
    SceneObject* HitTest(Vector2 screenPos) const;
    // The enabled relay nearest to the object: on it, else on its closest ancestor; or null.
    static PointerEventRelay* NearestRelay(const SceneObject& object);

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }
    // Whether any pointer is pressed, as of the last routed event.
    bool AnyPressed() const;

private:
    enum class Kind { Down, Move, Up, Cancel };
    struct Queued {
        Kind kind;
        int pointerId;
        Vector2 pos;
    };
    struct Pointer {
        int id = 0;
        Vector2 position;
        Vector2 pressPosition;
        Handle<SceneObject> pressedObject;  // the object hit at the press
        Handle<PointerEventRelay> pressRelay;
        bool dragging = false;
    };

    Pointer* Find(int pointerId);
    void RouteDown(int pointerId, Vector2 pos);
    void RouteMove(int pointerId, Vector2 pos);
    void RouteUp(int pointerId, Vector2 pos, bool mayClick);
    static SceneObject* HitInSubtree(SceneObject& object, Vector2 pos);
    static void Send(const Handle<PointerEventRelay>& relay, PointerEventType type, const PointerEventData& data);

    World& m_world;
    float m_dragThreshold = 10.0f;
    bool m_dispatching = false;
    std::vector<Queued> m_queue;
    std::vector<Queued> m_routing;
    std::vector<Queued> m_cancels;
    std::vector<Pointer> m_pointers;
};

}  // namespace Velmora::Platform
