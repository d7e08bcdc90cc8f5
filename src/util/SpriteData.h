#pragma once
#include <string>
#include <utility>

namespace Velmora {

// A sprite under a key, one entry of an image collection. Shared by reference and never
// changed after it is made; the sprite is its resource path ("art/cup").
class SpriteData {
public:
    // For the scene loader, which fills the fields after making the entry.
    SpriteData() = default;
    SpriteData(std::string id, std::string sprite) : m_id(std::move(id)), m_sprite(std::move(sprite)) {}

    const std::string& Id() const { return m_id; }
    const std::string& Sprite() const { return m_sprite; }

    template <class V>
    void Fields(V& v) {
        v("m_id", m_id);
        v("m_sprite", m_sprite);
    }

private:
    std::string m_id;
    std::string m_sprite;
};

}  // namespace Velmora
