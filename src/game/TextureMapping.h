#pragma once
#include <string>

#include "platform/Color.h"

namespace Oakhaven::Coralbake {

// Which picture a flavour's layer shows. The colour tints it, so that one white layer
// picture serves every flavour; left white, the sprite shows as drawn.
class TextureMapping {
public:
    std::string m_key;
    std::string m_sprite;
    Velmora::Platform::Color m_color;

    template <class V>
    void Fields(V& v) {
        v("m_key", m_key);
        v("m_sprite", m_sprite);
        v("m_color", m_color);
    }
};

}  // namespace Oakhaven::Coralbake
