#pragma once
#include <string>

#include "platform/LayoutRectRef.h"

namespace Velmora::Pretend {

// One named collision area of a collider.
class ColliderData {
public:
    // Matched by triggers and saved as the parent area of an object stuck into it.
    std::string m_id;
    Platform::LayoutRectRef m_area;

    template <class V>
    void Fields(V& v) {
        v("m_id", m_id);
        v("m_area", m_area);
    }
};

}  // namespace Velmora::Pretend
