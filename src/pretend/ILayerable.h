#pragma once
#include "platform/LayoutRect.h"
#include "pretend/IComponent.h"

namespace Velmora::Pretend {

// An object that takes part in depth ordering by its height on the screen, driven by the
// layer controller at scene start and after each processed report.
class ILayerable : public virtual IComponent {
public:
    // The area whose bottom decides the depth (nullptr when not configured).
    virtual Platform::LayoutRect* LayerArea() const = 0;
    // The depth key: smaller is lower on the screen and drawn in front. PtdLayerable gives
    // its owner's anchored y minus half the height of LayerArea.
    virtual float Pivot() const = 0;
    // Brings the owner's layout rectangle to the front of its container (last sibling).
    virtual void SortLayer() = 0;
};

}  // namespace Velmora::Pretend
