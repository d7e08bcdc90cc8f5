#pragma once
#include <string>

namespace Velmora::Tween {

// One frame of a flip-book: the sprite, how long it shows, and (when above 0) the size its
// larger side is fitted into.
class SpriteAnimData {
public:
    template <class V>
    void Fields(V& v) {
        v("m_sprite", m_sprite);
        v("m_duration", m_duration);
        v("m_maxSize", m_maxSize);
    }

    std::string m_sprite;
    float m_duration = 0.0f;
    float m_maxSize = 0.0f;
};

}  // namespace Velmora::Tween
