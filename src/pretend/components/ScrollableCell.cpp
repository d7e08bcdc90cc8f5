/*
 * Passes swipes on one item to the scrolling container for as long as the item keeps the parent it
 * had at construction. The constructor makes the item draggable and adds the listeners; UpdateCell
 * compares parents and adds or removes them, and the destructor takes them back.
 */
#include "pretend/components/ScrollableCell.h"

#include "pretend/components/PtdScrollable.h"
#include "ui/CGestureHandler.h"

namespace Velmora::Pretend {

// The current parent is remembered as the strip, so the object must already be in place there.
ScrollableCell::ScrollableCell(PtdScrollable& container, PtdObject& object)
    : m_container(&container), m_object(&object), m_parent(object.Parent()) {
    object.InitGestureHandler();
    if (UI::CGestureHandler* g = object.Gestures()) g->SetDraggable();
    AddListeners();
}

ScrollableCell::~ScrollableCell() { RemoveListeners(); }

void ScrollableCell::AddListeners() {
    PtdObject* object = m_object.Get();
    if (m_isListenerAdded || !object || !object->Gestures()) return;
    UI::CGestureHandler& g = *object->Gestures();
    // The listeners hold the container, not the cell, so the container must outlive them.
    PtdScrollable* c = m_container;
    g.OnStartSwipeListeners().Add(this, [c](const UI::SwipeEventData&) { c->OnBeginScroll(); });
    g.OnSwipingListeners().Add(this, [c](const UI::SwipeEventData& ev) { c->OnScroll(ev); });
    g.OnEndSwipeListeners().Add(this, [c](const UI::SwipeEventData&) { c->OnEndScroll(); });
    m_isListenerAdded = true;
}

void ScrollableCell::RemoveListeners() {
    PtdObject* object = m_object.Get();
    if (!m_isListenerAdded) return;
    // Cleared before the object is looked at, so the flag is right even when the object is already
    // gone.
    m_isListenerAdded = false;
    if (!object || !object->Gestures()) return;
    UI::CGestureHandler& g = *object->Gestures();
    g.OnStartSwipeListeners().RemoveOwner(this);
    g.OnSwipingListeners().RemoveOwner(this);
    g.OnEndSwipeListeners().RemoveOwner(this);
}

void ScrollableCell::UpdateCell() {
    PtdObject* object = m_object.Get();
    if (!object) return;
    // Both calls do nothing when the state already fits, so this can be repeated freely.
    if (object->Parent() != m_parent.Get()) RemoveListeners();
    else AddListeners();
}

}  // namespace Velmora::Pretend
