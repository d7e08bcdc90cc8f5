#pragma once
#include <string>
#include <utility>

#include "platform/Vector2.h"

namespace Velmora {

// Where and how a UI image is shown: sprite name, anchored position, size and rotation.
// A plain value.
class ImageData {
public:
    ImageData() = default;
    ImageData(std::string spriteName, Platform::Vector2 pos, Platform::Vector2 size, float rot)
        : m_spriteName(std::move(spriteName)), m_pos(pos), m_size(size), m_rotation(rot) {}
    // The placement of other under another sprite.
    ImageData(std::string spriteName, const ImageData& other)
        : ImageData(std::move(spriteName), other.m_pos, other.m_size, other.m_rotation) {}

    template <class V>
    void Fields(V& v) {
        v("m_spriteName", m_spriteName);
        v("m_pos", m_pos);
        v("m_size", m_size);
        v("m_rotation", m_rotation);
    }

    std::string m_spriteName;
    Platform::Vector2 m_pos;
    Platform::Vector2 m_size;
    float m_rotation = 0.0f;  // degrees
};

}  // namespace Velmora
