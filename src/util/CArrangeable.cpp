/*
 * Keeps a row of units in index order and works out each slot from the widths before it. The
 * constructor fixes the row's anchor, drags exchange indices through OnArrangeStart, and
 * OnArrangeEnd only raises a flag. UpdateArrangeable then moves flagged units and must run every
 * frame for slides to progress.
 */
#include "util/CArrangeable.h"

#include <utility>

#include "platform/LayoutRect.h"

namespace Velmora::Generic {

CArrangeable::CArrangeable(std::span<IArrangeable* const> units) {
    m_arrangeUnits.reserve(units.size());
    for (IArrangeable* unit : units) m_arrangeUnits.emplace_back(unit);
    if (!m_arrangeUnits.empty()) {
        if (IArrangeable* first = m_arrangeUnits.front().Get()) {
            if (const Platform::LayoutRect* rect = first->ArrangeTransform()) {
                const Platform::Vector2 pos = rect->AnchoredPosition();
                // The anchored position is taken as the rectangle's centre: x 50 with width 100
                // puts the left edge at 0.
                m_anchorPos = {pos.x - rect->RectSize().x / 2.0f, pos.y};
            }
        }
    }
    SortByIndex();
}

Platform::Vector2 CArrangeable::GetToPos(int idx) const {
    // A unit that is gone or has no rectangle counts as zero width, so later slots close up.
    auto widthAt = [this](std::size_t i) {
        const IArrangeable* unit = m_arrangeUnits[i].Get();
        const Platform::LayoutRect* rect = unit ? unit->ArrangeTransform() : nullptr;
        return rect ? rect->RectSize().x : 0.0f;
    };
    float x = m_anchorPos.x;
    const std::size_t count = m_arrangeUnits.size();
    // With the anchor at 0 and widths 100, 60 and 80, index 1 gives 100 + 30 = 130. A negative
    // index gives the anchor itself.
    for (std::size_t i = 0; idx > 0 && i < static_cast<std::size_t>(idx) && i < count; ++i) x += widthAt(i);
    if (idx >= 0 && static_cast<std::size_t>(idx) < count) x += widthAt(static_cast<std::size_t>(idx)) / 2.0f;
    return {x, m_anchorPos.y};
}

void CArrangeable::UpdateArrangeable(float dt) {
    for (const auto& handle : m_arrangeUnits) {
        IArrangeable* unit = handle.Get();
        if (!unit || !unit->IsArranging()) continue;
        unit->SetDeltaArrange(unit->DeltaArrange() + 2.0f * dt);
        if (unit->DeltaArrange() < 1.0f) {
            if (Platform::LayoutRect* rect = unit->ArrangeTransform()) {
                // The slot is looked up again each frame, so a unit whose index changes during its
                // slide heads for the new place.
                const Platform::Vector2 to = GetToPos(unit->ArrangeIndex());
                rect->SetAnchoredPosition(
                    Platform::Vector2::Lerp(rect->AnchoredPosition(), to, unit->DeltaArrange()));
            }
        } else {
            unit->SetIsArranging(false);
            unit->SetDeltaArrange(0.0f);
        }
    }
}

void CArrangeable::OnArrangeStart(IArrangeable& unit) {
    const Platform::LayoutRect* rect = unit.ArrangeTransform();
    if (!rect) return;
    const int start = unit.ArrangeIndex();
    for (const int neighbourIndex : {start - 1, start + 1}) {
        IArrangeable* neighbour = UnitWithIndex(neighbourIndex, &unit);
        // A neighbour still sliding is left out, so the two cannot exchange again until it
        // settles.
        if (!neighbour || neighbour->IsArranging()) continue;
        const Platform::LayoutRect* neighbourRect = neighbour->ArrangeTransform();
        if (!neighbourRect) continue;
        const float x = rect->AnchoredPosition().x;
        const float neighbourX = neighbourRect->AnchoredPosition().x;
        const int other = neighbour->ArrangeIndex();
        // Passed means the order on screen contradicts the order of indices; equal x does not
        // count.
        const bool passed = (x > neighbourX && start < other) || (x < neighbourX && start > other);
        if (!passed) continue;
        neighbour->SetArrangeIndex(unit.ArrangeIndex());
        unit.SetArrangeIndex(other);
        neighbour->SetIsArranging(true);
    }
    // GetToPos adds widths by list position, so the list must follow the new indices before the
    // next slot lookup.
    SortByIndex();
}

void CArrangeable::OnArrangeEnd(IArrangeable& unit) {
    unit.SetIsArranging(true);
}

IArrangeable* CArrangeable::UnitWithIndex(int index, const IArrangeable* except) const {
    for (const auto& handle : m_arrangeUnits) {
        IArrangeable* unit = handle.Get();
        if (unit && unit != except && unit->ArrangeIndex() == index) return unit;
    }
    return nullptr;
}

void CArrangeable::SortByIndex() {
    // Dead handles must go first, since the loop below dereferences handles without a check.
    std::erase_if(m_arrangeUnits, [](const Platform::Handle<IArrangeable>& h) { return !h; });
    // Insertion sort: stable, allocation-free, and the row is short and nearly sorted.
    for (std::size_t i = 1; i < m_arrangeUnits.size(); ++i) {
        for (std::size_t j = i;
             j > 0 && m_arrangeUnits[j]->ArrangeIndex() < m_arrangeUnits[j - 1]->ArrangeIndex(); --j)
            std::swap(m_arrangeUnits[j], m_arrangeUnits[j - 1]);
    }
}

}  // namespace Velmora::Generic
