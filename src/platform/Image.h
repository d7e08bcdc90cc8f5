#pragma once
#include <string>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/Rect.h"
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
    // Draw the sprite at its own shape, as large as fits in the rectangle, instead of
    // stretched over all of it.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);
    // The sprite's size in pixels (none when there is no sprite or it is unknown).
    bool NativeSize(Vector2& out) const;
    // Where the sprite is drawn, in the rectangle's local space: the whole computed rect, or
    // with preserve-aspect the largest part of it with the sprite's shape (the whole rect when
    // the sprite's size is unknown).
    Rect DrawnRect() const;
    // The largest rectangle of the picture's shape inside `area`; the space left over is
    // shared out as the pivot says (0.5: centred, 0: against the left or bottom edge).
    static Rect FitInside(const Rect& area, Vector2 pivot, Vector2 pictureSize);
    // Sets the rectangle's size to the sprite's native size.
    void SetNativeSize();

    HitRole HitTestRole() const override { return HitRole::Image; }

private:
    std::string m_sprite;
    Color m_color{1, 1, 1, 1};
    bool m_raycastTarget = true;
    bool m_preserveAspect = false;
};

}  // namespace Velmora::Platform
