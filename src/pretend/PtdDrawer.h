#pragma once
#include "platform/Color.h"
#include "platform/LayoutRectRef.h"
#include "pretend/PtdComponentBase.h"

namespace Velmora::Pretend {

// The pen of a draggable object: m_drawArea is its tip, m_color its ink.
class PtdDrawer : public PtdComponentBase {
public:
    Platform::LayoutRectRef m_drawArea;
    Platform::Color m_color{1, 1, 1, 1};

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_drawArea", m_drawArea);
        v("m_color", m_color);
    }
};

}  // namespace Velmora::Pretend
