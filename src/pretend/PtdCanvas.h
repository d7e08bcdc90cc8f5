#pragma once
#include "platform/Color.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/PtdComponentBase.h"

namespace Velmora::Pretend {

// A surface the drawing controller paints on while a drawer is dragged over m_canvasArea.
// Only the drawing controller's side is here; the dots themselves come with the full
// drawing component.
class PtdCanvas : public PtdComponentBase {
public:
    Platform::LayoutRectRef m_canvasArea;

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_canvasArea", m_canvasArea);
    }

    // One stroke at a world (screen) position.
    virtual void Draw(Platform::Vector2 pos, Platform::Color color);
};

}  // namespace Velmora::Pretend
