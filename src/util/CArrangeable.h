#pragma once
#include <span>
#include <vector>

#include "platform/Handle.h"
#include "platform/Vector2.h"
#include "util/IArrangeable.h"

namespace Velmora::Generic {

// A horizontal row of layout rectangles kept in index order. When a unit is dragged past a
// neighbour the two exchange indices and the neighbour slides to its new slot; a released
// unit slides into its own. Slides ease out: each frame moves a growing fraction of what is
// left, and a slide ends after half a second without a final snap.
// Units are held by handle, so they must be tracked objects (behaviours); a unit that goes
// away is skipped, and dropped from the row the next time the row is re-sorted.
class CArrangeable {
public:
    // The row starts at the first unit's left edge and runs at its height. Units are expected
    // in index order; they are sorted by index once here so that list position and index agree.
    explicit CArrangeable(std::span<IArrangeable* const> units);

    // Slot of an index: the anchor plus the widths of the units before it plus half its own.
    // Indices past the row count only the units that exist.
    Platform::Vector2 GetToPos(int idx) const;
    void UpdateArrangeable(float dt);
    // Called while unit is being moved: exchanges places with a neighbour it has passed.
    void OnArrangeStart(IArrangeable& unit);
    // Lets a released unit slide into its slot.
    void OnArrangeEnd(IArrangeable& unit);

    const std::vector<Platform::Handle<IArrangeable>>& ArrangeUnits() const { return m_arrangeUnits; }
    Platform::Vector2 AnchorPos() const { return m_anchorPos; }

private:
    IArrangeable* UnitWithIndex(int index, const IArrangeable* except) const;
    void SortByIndex();

    std::vector<Platform::Handle<IArrangeable>> m_arrangeUnits;
    Platform::Vector2 m_anchorPos;  // the row's left edge and height
};

}  // namespace Velmora::Generic
