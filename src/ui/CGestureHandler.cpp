#include "ui/CGestureHandler.h"

#include <cstdint>

#include "platform/SceneObject.h"
#include "ui/PointerTriggerExt.h"

namespace Velmora::UI {

using Platform::PointerEventData;
using Platform::PointerEventRelay;
using Platform::PointerEventType;

namespace {
constexpr PointerEventType kSubscribed[] = {PointerEventType::Click, PointerEventType::BeginDrag,
                                            PointerEventType::Drag,  PointerEventType::EndDrag,
                                            PointerEventType::Up,    PointerEventType::Down};
}  // namespace

CGestureHandler::CGestureHandler(Platform::SceneObject& sceneObject) {
    PointerEventRelay* relay = sceneObject.GetBehaviour<PointerEventRelay>();
    if (!relay) relay = sceneObject.AddBehaviour<PointerEventRelay>();
    m_eventTrigger.Reset(relay);
}

CGestureHandler::~CGestureHandler() {
    // The relay may outlive us; its callbacks point at this handler.
    if (PointerEventRelay* relay = m_eventTrigger.Get()) {
        const auto key = reinterpret_cast<std::uintptr_t>(this);
        for (PointerEventType type : kSubscribed)
            PointerTriggerExt::RemovePointerTriggerListener(*relay, type, key);
    }
}

void CGestureHandler::Subscribe(PointerEventType type,
                                void (CGestureHandler::*handler)(const PointerEventData&)) {
    PointerEventRelay* relay = m_eventTrigger.Get();
    if (!relay) return;
    PointerTriggerExt::AddPointerTriggerListener(
        *relay, type, reinterpret_cast<std::uintptr_t>(this),
        [this, handler](const PointerEventData& data) { (this->*handler)(data); });
}

void CGestureHandler::SetTappable() {
    Subscribe(PointerEventType::Click, &CGestureHandler::OnClick);
}

void CGestureHandler::SetDraggable() {
    Subscribe(PointerEventType::BeginDrag, &CGestureHandler::OnBeginDrag);
    Subscribe(PointerEventType::Drag, &CGestureHandler::OnDrag);
    Subscribe(PointerEventType::EndDrag, &CGestureHandler::OnEndDrag);
}

void CGestureHandler::SetPressable() {
    Subscribe(PointerEventType::Up, &CGestureHandler::OnPointerUp);
    Subscribe(PointerEventType::Down, &CGestureHandler::OnPointerDown);
}

void CGestureHandler::UpdateHandler(float dt) {
    if (!m_onDown) return;
    // A relay that is gone or switched off will not pass the release on (the object was hidden
    // under the finger, say): the press ends here rather than running on for ever.
    PointerEventRelay* relay = m_eventTrigger.Get();
    if (!relay || !relay->IsActiveAndEnabled()) {
        EndPress();
        return;
    }
    m_pressTime += dt;
    m_onPressingListeners.Invoke(dt);
}

void CGestureHandler::OnClick(const PointerEventData& data) {
    if (m_isSwiping) return;
    m_onTapListeners.Invoke(data.position);
}

void CGestureHandler::OnBeginDrag(const PointerEventData& data) {
    // Recorded even without start listeners: the threshold is measured from here, never from
    // the screen corner or an earlier drag.
    m_beginSwipePos = data.position;
    m_onStartSwipeListeners.Invoke(SwipeEventData{data.delta, data.position});
}

void CGestureHandler::OnDrag(const PointerEventData& data) {
    if (m_onSwipingListeners.Empty()) return;
    // Once past the threshold every move counts, also back near the start: what follows the
    // finger must not stall there.
    if (!m_isSwiping && Platform::Vector2::Distance(data.position, m_beginSwipePos) <= m_swipDistanceTreshold)
        return;
    m_isSwiping = true;
    m_onSwipingListeners.Invoke(SwipeEventData{data.delta, data.position});
}

void CGestureHandler::OnEndDrag(const PointerEventData& data) {
    m_onEndSwipeListeners.Invoke(SwipeEventData{data.delta, data.position});
    m_beginSwipePos = {0, 0};
    m_isSwiping = false;
}

void CGestureHandler::OnPointerDown(const PointerEventData& data) {
    m_onDown = true;
    m_onStartPressListeners.Invoke(data.position);
}

void CGestureHandler::OnPointerUp(const PointerEventData&) {
    // A press ended already (see UpdateHandler) or never seen is not ended twice.
    if (!m_onDown) return;
    EndPress();
}

void CGestureHandler::EndPress() {
    m_onDown = false;
    m_onEndPressListeners.Invoke(m_pressTime);
    // Reset even when nobody listened, so the next press starts from 0.
    m_pressTime = 0.0f;
}

}  // namespace Velmora::UI
