#pragma once
#include <string>

#include "audio/SfxData.h"

namespace Velmora::UI {

// One authored screen switch: which screen, shown or hidden, and the sound of the switch.
class ViewNavigatorData {
public:
    template <class V>
    void Fields(V& v) {
        v("m_viewId", m_viewId);
        v("m_flag", m_flag);
        v("m_sfx", m_sfx);
    }

    std::string m_viewId;
    // True shows the screen, false hides it.
    bool m_flag = true;
    Audio::SfxData m_sfx;
};

}  // namespace Velmora::UI
