#pragma once
#include <string>

namespace Oakhaven::Treatworks {

// One greeting sound of the menu: a clip name and the seconds before it starts.
class MenuStartSfx {
public:
    std::string m_sfxName;
    float m_delay = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("m_sfxName", m_sfxName);
        v("m_delay", m_delay);
    }
};

}  // namespace Oakhaven::Treatworks
