#pragma once
#include <string>

namespace Velmora::UI {

// A screen's identity in its view manager, and whether it is shown when the scene starts.
class ViewData {
public:
    template <class V>
    void Fields(V& v) {
        v("m_viewId", m_viewId);
        v("m_isDefault", m_isDefault);
    }

    std::string m_viewId;
    bool m_isDefault = false;
};

}  // namespace Velmora::UI
