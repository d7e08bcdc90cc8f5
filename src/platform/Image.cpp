#include "platform/Image.h"

#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"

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

bool Image::NativeSize(Vector2& out) const {
    if (m_sprite.empty()) return false;
    auto size = SpriteCatalog::Instance().NativeSize(m_sprite);
    if (!size) return false;
    out = *size;
    return true;
}

void Image::SetNativeSize() {
    Vector2 size;
    if (!NativeSize(size)) return;
    LayoutRect& rect = Object().Rect();
    rect.SetAnchors(rect.AnchorMin(), rect.AnchorMin());  // a native size only makes sense unstretched
    rect.SetSizeDelta(size);
}

}  // namespace Velmora::Platform
