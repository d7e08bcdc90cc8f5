#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Vector2.h"

namespace Velmora::Platform {

// A UI image: a sprite (a resource path such as "art/cup", or empty for a plain colour
// rectangle) drawn over its object's layout rectangle, tinted by its colour.
class Image : public Behaviour {
public:
    template <class V>
    void Fields(V& v) {
        v("sprite", m_sprite);
        v("color", m_color);
        v("raycastTarget", m_raycastTarget);
        v("preserveAspect", m_preserveAspect);
    }

    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string sprite);
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color);
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool hit) { m_raycastTarget = hit; }
    bool PreserveAspect() const { return m_preserveAspect; }
    // The sprite's size in pixels (none when there is no sprite or it is unknown).
    bool NativeSize(Vector2& out) const;
    // Sets the rectangle's size to the sprite's native size.
    void SetNativeSize();

private:
    std::string m_sprite;
    Color m_color{1, 1, 1, 1};
    bool m_raycastTarget = true;
    bool m_preserveAspect = false;
};

}  // namespace Velmora::Platform
