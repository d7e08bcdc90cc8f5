/*
 * Holds how a picture looks and works out where it is drawn. A setter given the present value
 * returns early; a real change marks the visual dirty. DrawnRect and SetNativeSize both get the
 * picture's size from NativeSize, which asks the world's sprite catalogue.
 */
#include "platform/Image.h"

#include <algorithm>

#include "platform/GameContext.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/World.h"

namespace Velmora::Platform {

void Image::SetSprite(std::string sprite) {
    if (sprite == m_sprite) return;
    m_sprite = std::move(sprite);
    MarkVisualDirty();
}

void Image::SetColor(const Color& color) {
    if (color == m_color) return;
    m_color = color;
    MarkVisualDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve == m_preserveAspect) return;
    m_preserveAspect = preserve;
    MarkVisualDirty();
}

Rect Image::FitInside(const Rect& area, Vector2 pivot, Vector2 pictureSize) {
    // Written as negated comparisons so that NaN is caught along with zero and negative sizes,
    // before the divisions below.
    if (!(pictureSize.x > 0.0f) || !(pictureSize.y > 0.0f) || !(area.width > 0.0f) || !(area.height > 0.0f))
        return area;
    // The smaller ratio keeps both sides inside: a 50x50 picture in a 200x100 area gets min(4, 2)
    // = 2, so 100x100, and pivot.x 0.5 moves it 50 to the right.
    const float scale = std::min(area.width / pictureSize.x, area.height / pictureSize.y);
    const Vector2 size = pictureSize * scale;
    return {area.x + (area.width - size.x) * pivot.x, area.y + (area.height - size.y) * pivot.y, size.x,
            size.y};
}

Rect Image::DrawnRect() const {
    const LayoutRect& rect = Object().Rect();
    const Rect area = rect.ComputedRect();
    Vector2 native;
    if (!m_preserveAspect || !NativeSize(native)) return area;
    return FitInside(area, rect.Pivot(), native);
}

bool Image::NativeSize(Vector2& out) const {
    const World* world = GetWorld();
    if (m_sprite.empty() || !world) return false;
    auto size = world->Context().Sprites().NativeSize(m_sprite);
    if (!size) return false;
    out = *size;
    return true;
}

void Image::SetNativeSize() {
    Vector2 size;
    // With no known size the rectangle, anchors included, stays as it was.
    if (!NativeSize(size)) return;
    LayoutRect& rect = Object().Rect();
    rect.SetAnchors(rect.AnchorMin(), rect.AnchorMin());  // a native size only makes sense unstretched
    rect.SetSizeDelta(size);
}

}  // namespace Velmora::Platform
