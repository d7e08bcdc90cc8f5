#pragma once
#include <functional>

#include "platform/Handle.h"
#include "platform/PointerEventRelay.h"
#include "platform/Vector2.h"
#include "ui/MulticastCallback.h"
#include "ui/SwipeEventData.h"

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora::UI {

// The gesture callbacks, as owners write them.
using OnTap = std::function<void(Platform::Vector2 pos)>;
using OnStartSwipe = std::function<void(const SwipeEventData& ev)>;
using OnSwiping = std::function<void(const SwipeEventData& ev)>;
using OnEndSwipe = std::function<void(const SwipeEventData& ev)>;
using OnStartPress = std::function<void(Platform::Vector2 pos)>;
using OnPressing = std::function<void(float dt)>;
using OnEndPress = std::function<void(float totalPressTime)>;

// Turns the pointer events of one scene object into tap, press and swipe callbacks. A drag
// counts as swiping once the pointer is more than m_swipDistanceTreshold from where it began,
// and a tap while swiping is swallowed. Owners switch on the gestures they need (Set...) and
// add listeners; the press time grows in UpdateHandler, which the owner calls every frame.
//
//   handler.SetDraggable();
//   handler.OnSwipingListeners().Add(this, [this](const SwipeEventData& ev) { Move(ev.Delta); });
class CGestureHandler {
public:
    using PositionListeners = MulticastCallback<void(Platform::Vector2)>;
    using SwipeListeners = MulticastCallback<void(const SwipeEventData&)>;
    using TimeListeners = MulticastCallback<void(float)>;

    static constexpr float m_swipDistanceTreshold = 20.0f;

    // Over the scene object's pointer-event relay; the object gets one when it has none.
    explicit CGestureHandler(Platform::SceneObject& sceneObject);
    // Takes its subscriptions back from the relay. Not from inside one of its own listeners:
    // destroy the owner instead, which the engine defers to the frame's end.
    ~CGestureHandler();
    CGestureHandler(const CGestureHandler&) = delete;
    CGestureHandler& operator=(const CGestureHandler&) = delete;

    // Each may be called any number of times; events are still delivered once.
    void SetTappable();   // click
    void SetDraggable();  // begin drag, drag, end drag
    void SetPressable();  // pointer up, pointer down

    // While the pointer is down: press time += dt, then the pressing listeners get dt. A press
    // whose relay has gone or been switched off ends here, as if released.
    void UpdateHandler(float dt);

    PositionListeners& OnTapListeners() { return m_onTapListeners; }
    SwipeListeners& OnStartSwipeListeners() { return m_onStartSwipeListeners; }
    SwipeListeners& OnSwipingListeners() { return m_onSwipingListeners; }
    SwipeListeners& OnEndSwipeListeners() { return m_onEndSwipeListeners; }
    PositionListeners& OnStartPressListeners() { return m_onStartPressListeners; }
    TimeListeners& OnPressingListeners() { return m_onPressingListeners; }
    TimeListeners& OnEndPressListeners() { return m_onEndPressListeners; }

    // None once the relay is gone.
    Platform::PointerEventRelay* EventTrigger() const { return m_eventTrigger.Get(); }
    bool IsSwiping() const { return m_isSwiping; }
    bool IsDown() const { return m_onDown; }
    float PressTime() const { return m_pressTime; }
    Platform::Vector2 BeginSwipePos() const { return m_beginSwipePos; }

private:
    void OnClick(const Platform::PointerEventData& data);
    void OnBeginDrag(const Platform::PointerEventData& data);
    void OnDrag(const Platform::PointerEventData& data);
    void OnEndDrag(const Platform::PointerEventData& data);
    void OnPointerDown(const Platform::PointerEventData& data);
    void OnPointerUp(const Platform::PointerEventData& data);
    void EndPress();
    void Subscribe(Platform::PointerEventType type,
                   void (CGestureHandler::*handler)(const Platform::PointerEventData&));

    Platform::Handle<Platform::PointerEventRelay> m_eventTrigger;
    bool m_isSwiping = false;
    bool m_onDown = false;
    float m_pressTime = 0.0f;
    Platform::Vector2 m_beginSwipePos;
    PositionListeners m_onTapListeners;
    SwipeListeners m_onStartSwipeListeners;
    SwipeListeners m_onSwipingListeners;
    SwipeListeners m_onEndSwipeListeners;
    PositionListeners m_onStartPressListeners;
    TimeListeners m_onPressingListeners;
    TimeListeners m_onEndPressListeners;
};

}  // namespace Velmora::UI
