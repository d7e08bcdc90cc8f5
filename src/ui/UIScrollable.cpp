/*
 * Slides a strip sideways by drag steps and keeps its anchored x inside limits derived from two
 * widths. Start caches the rectangles and wires the handler, Update refreshes the limits, and each
 * swipe step is clamped against the latest ones.
 */
#include "ui/UIScrollable.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "util/Approximately.h"
#include "util/LayoutRectExt.h"
#include "util/MathExtensions.h"

namespace Velmora::UI {

UIScrollable::UIScrollable() = default;
UIScrollable::~UIScrollable() = default;

void UIScrollable::Start() {
    m_layoutRect = &Object().Rect();
    m_rootTransform = Platform::LayoutRectRef(Object().Root());
    if (!m_reference)
        Platform::Log::Error(Object().LogPrefix("UIScrollable") +
                             "m_reference is not set, the strip stays put");
    m_swipeHandler = std::make_unique<CGestureHandler>(Object());
    m_swipeHandler->SetDraggable();
    // Start and end move nothing; they are listened to so the handler reports the whole drag.
    m_swipeHandler->OnStartSwipeListeners().Add(this, [](const SwipeEventData&) {});
    m_swipeHandler->OnSwipingListeners().Add(this, [this](const SwipeEventData& ev) { OnSwiping(ev); });
    m_swipeHandler->OnEndSwipeListeners().Add(this, [](const SwipeEventData&) {});
}

void UIScrollable::Update(float) {
    UpdateLimits();
}

void UIScrollable::OnSwiping(const SwipeEventData& ev) {
    if (!m_layoutRect) return;
    m_delta = LayoutRectExt::GetScaledPos(*m_layoutRect, ev.Delta);
    Platform::Vector2 p = m_layoutRect->AnchoredPosition();
    // Only x changes, so vertical drags do nothing. Both limits are 0 until UpdateLimits has first
    // succeeded, which pins x to 0 until then.
    p.x = MathExtensions::Clamp(p.x + m_delta.x, -m_right, m_left);
    m_layoutRect->SetAnchoredPosition(p);
}

void UIScrollable::UpdateLimits() {
    Platform::LayoutRect* root = m_rootTransform.Get();
    Platform::LayoutRect* reference = m_reference.Get();
    if (!root || !reference || !m_layoutRect) return;
    const float rootWidth = root->RectSize().x;
    // The strip is moved only when the width changes; without this return every frame would undo
    // the player's drag.
    if (Approximately(rootWidth, m_rootWidth)) return;
    m_rootWidth = rootWidth;
    // With a reference 1400 wide at x 50 and a root 1000 wide, half is 200, m_left 150 and m_right
    // 250, so x runs from -250 to 150.
    const float half = std::fabs(reference->RectSize().x - m_rootWidth) * 0.5f;
    const float x = reference->AnchoredPosition().x;
    m_left = half - x;
    m_right = half + x;
    Platform::Vector2 p = m_layoutRect->AnchoredPosition();
    p.x = m_left;
    m_layoutRect->SetAnchoredPosition(p);
}

}  // namespace Velmora::UI
