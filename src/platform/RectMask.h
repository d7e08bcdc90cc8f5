#pragma once
#include "platform/Behaviour.h"

namespace Velmora::Platform {

// Clips everything below its object to the object's rectangle while enabled; pointer hits
// outside the rectangle do not reach what it clips.
class RectMask : public Behaviour {
public:
    template <class V>
    void Fields(V&) {}
    void OnEnable() override { MarkVisualDirty(); }
    void OnDisable() override { MarkVisualDirty(); }
    HitRole HitTestRole() const override { return HitRole::Mask; }
};

}  // namespace Velmora::Platform
