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
class PointerInput {
public:
    explicit PointerInput(World& world) : m_world(world) {}

    void Down(int pointerId, Vector2 screenPos);
    void Move(int pointerId, Vector2 screenPos);
    void Up(int pointerId, Vector2 screenPos);
    // Releases every pressed pointer where it is (focus loss, scene change).
    void CancelAll();

    // Routes the queued events; called by the world at the start of a frame.
    void Dispatch();

    // Topmost object that takes a pointer hit at the screen point, or null.
    SceneObject* HitTest(Vector2 screenPos) const;

    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }
    bool AnyPressed() const;

private:
    enum class Kind { Down, Move, Up };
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
    void RouteUp(int pointerId, Vector2 pos);

    World& m_world;
    float m_dragThreshold = 10.0f;
    std::vector<Queued> m_queue;
    std::vector<Queued> m_routing;
    std::vector<Pointer> m_pointers;
};

}  // namespace Velmora::Platform
