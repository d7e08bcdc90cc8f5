/*
 * Passes swipes on to a scroller built on this object's rect. They come from the component's own
 * gesture handler and, unless m_isChildBlock, from a cell for each PtdObject found below it.
 * UpdateComponent updates the cells first and then advances the scroller.
 */
#include "pretend/components/PtdScrollable.h"

#include "platform/SceneObject.h"

namespace Velmora::Pretend {

PtdScrollable::PtdScrollable() = default;

// Cells go first: they unsubscribe from handlers that outlive this component.
PtdScrollable::~PtdScrollable() { m_cells.clear(); }

void PtdScrollable::InitComponent(Core::ISceneStarter&, IGameController&) {
    m_gestureHandler = std::make_unique<UI::CGestureHandler>(Object());
    m_gestureHandler->SetDraggable();
    m_gestureHandler->OnStartSwipeListeners().Add(this, [this](const UI::SwipeEventData&) { OnBeginScroll(); });
    m_gestureHandler->OnSwipingListeners().Add(this, [this](const UI::SwipeEventData& ev) { OnScroll(ev); });
    m_gestureHandler->OnEndSwipeListeners().Add(this, [this](const UI::SwipeEventData&) { OnEndScroll(); });
    if (!m_isChildBlock) {
        std::vector<PtdObject*> objects;
        // The search starts at the children, so a PtdObject on the strip's own object gets no
        // cell.
        for (const auto& child : Object().Children()) child->GetBehavioursInChildren(objects);
        for (PtdObject* o : objects) m_cells.push_back(std::make_unique<ScrollableCell>(*this, *o));
    }
    m_scrollable = std::make_unique<UI::CScrollable>(Object().Rect(), m_axis, m_limit);
}

void PtdScrollable::UpdateComponent(float dt) {
    if (!m_isChildBlock)
        for (const auto& cell : m_cells) cell->UpdateCell();
    if (m_scrollable) m_scrollable->UpdateScroll(dt);
}

void PtdScrollable::OnBeginScroll() {
    // The scroller is made at the end of InitComponent; until then this call and the two below do
    // nothing.
    if (m_scrollable) m_scrollable->OnBeginScroll();
}

void PtdScrollable::OnScroll(const UI::SwipeEventData& ev) {
    if (m_scrollable) m_scrollable->OnScroll(ev.Delta);
}

void PtdScrollable::OnEndScroll() {
    if (m_scrollable) m_scrollable->OnEndScroll();
}

}  // namespace Velmora::Pretend
