#pragma once
#include <optional>
#include <string>

#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/AnchorType.h"
#include "pretend/ColliderData.h"

namespace Velmora::Pretend {

// A collision area built when the scene starts: a share of a reference's size, placed at
// the reference's centre, top or bottom.
class RuntimeColliderData {
public:
    Platform::LayoutRectRef m_reference;
    Platform::LayoutRectRef m_parent;
    std::string m_id;
    Platform::Vector2 m_sizeMultiplier{1, 1};
    AnchorType m_anchor = AnchorType::Center;

    template <class V>
    void Fields(V& v) {
        v("m_reference", m_reference);
        v("m_parent", m_parent);
        v("m_id", m_id);
        v("m_sizeMultiplier", m_sizeMultiplier);
        v("m_anchor", m_anchor);
    }

    // Creates the area's scene object (named m_id) under m_parent. None, with an error
    // naming the area, when m_parent or m_reference is missing.
    std::optional<ColliderData> Generate() const;
};

}  // namespace Velmora::Pretend
