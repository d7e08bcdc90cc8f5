#pragma once
#include "platform/Handle.h"
#include "pretend/PtdObject.h"

namespace Velmora::Pretend {

class PtdScrollable;

// An item of a scrolling strip that can still be picked up: a swipe on it scrolls the strip
// while it sits in the strip, and only moves the item once it has been taken out.
class ScrollableCell {
public:
    ScrollableCell(PtdScrollable& container, PtdObject& object);
    ~ScrollableCell();
    ScrollableCell(const ScrollableCell&) = delete;
    ScrollableCell& operator=(const ScrollableCell&) = delete;

    void AddListeners();
    void RemoveListeners();
    // Follows the item: out of the strip (another parent object) it stops scrolling it.
    void UpdateCell();

    PtdObject* Object() const { return m_object.Get(); }
    bool IsListenerAdded() const { return m_isListenerAdded; }

private:
    PtdScrollable* m_container;  // owns this cell
    Platform::Handle<PtdObject> m_object;
    Platform::Handle<PtdObject> m_parent;
    bool m_isListenerAdded = false;
};

}  // namespace Velmora::Pretend
