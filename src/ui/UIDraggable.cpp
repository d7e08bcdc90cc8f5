/*
 * Turns the gesture handler's callbacks into movement of the object's own rectangle. Awake stores
 * the rectangle before adding the listeners, because both callbacks use it unchecked.
 */
#include "ui/UIDraggable.h"

#include "platform/SceneObject.h"
#include "util/LayoutRectExt.h"

namespace Velmora::UI {

UIDraggable::UIDraggable() = default;
UIDraggable::~UIDraggable() = default;

void UIDraggable::Awake() {
    m_layoutRect = &Object().Rect();
    m_gestureHandler = std::make_unique<CGestureHandler>(Object());
    m_gestureHandler->SetDraggable();
    m_gestureHandler->OnStartSwipeListeners().Add(this,
                                                  [this](const SwipeEventData& ev) { OnStartSwipe(ev); });
    m_gestureHandler->OnSwipingListeners().Add(this, [this](const SwipeEventData& ev) { OnSwiping(ev); });
}

void UIDraggable::OnStartSwipe(const SwipeEventData&) {
    m_layoutRect->Owner().SetAsLastSibling();
}

void UIDraggable::OnSwiping(const SwipeEventData& ev) {
    // The step since the previous event is passed, not the pointer position, so each event adds
    // its own movement.
    LayoutRectExt::SetScaledPos(*m_layoutRect, ev.Delta);
}

}  // namespace Velmora::UI
