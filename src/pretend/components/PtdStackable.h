#pragma once
#include <optional>

#include "platform/Vector2.h"
#include "pretend/IUpdateableComponent.h"
#include "pretend/PtdComponentBase.h"
#include "pretend/components/CStacker.h"
#include "ui/SwipeEventData.h"

namespace Velmora::Pretend {

// Keeps the children of its own scene object in a pile along an axis; whenever children
// come or go the pile is rebuilt and every child glides to its new place.
class PtdStackable : public PtdComponentBase, public IUpdateableComponent {
public:
    UI::SwipeAxis m_axis = UI::SwipeAxis::Horizontal;
    // +1 or -1 along the axis.
    int m_direction = 1;
    float m_spacing = 0.0f;
    Platform::Vector2 m_startPos;
    float m_duration = 0.0f;

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_axis", m_axis);
        v("m_direction", m_direction);
        v("m_spacing", m_spacing);
        v("m_startPos", m_startPos);
        v("m_duration", m_duration);
    }

    void UpdateComponent(float dt) override;

    const CStacker* Stacker() const { return m_stacker ? &*m_stacker : nullptr; }

private:
    std::optional<CStacker> m_stacker;
    std::size_t m_childCount = 0;
};

}  // namespace Velmora::Pretend
