/*
 * Reads and changes a UI image together with the rectangle of the object it sits on. Sprite and
 * colour belong to the image itself, while position, size and rotation are handed to LayoutRectExt
 * and so follow its rules. Partial colour changes read the current colour, alter a copy and write
 * it back whole.
 */
#include "util/ImageExtensions.h"

#include <utility>

#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "util/LayoutRectExt.h"

namespace Velmora {

namespace {

// The channels that rgba gives (r, g, b, a in that order) over the rest of base.
Platform::Color WithChannels(Platform::Color base, std::span<const float> rgba) {
    // The pointers lead into the by-value copy, so the image changes only when the caller stores
    // the result. Given {0.5}, a base of (1, 1, 1, 1) becomes (0.5, 1, 1, 1).
    float* channels[] = {&base.r, &base.g, &base.b, &base.a};
    for (std::size_t i = 0; i < rgba.size() && i < 4; ++i) *channels[i] = rgba[i];
    return base;
}

}  // namespace

void ImageExtensions::SetImageData(Platform::Image& img, std::string sprite, const Velmora::ImageData& d) {
    img.SetSprite(std::move(sprite));
    Platform::LayoutRect& rect = img.Object().Rect();
    LayoutRectExt::SetRotation(rect, d.m_rotation);
    LayoutRectExt::SetSize(rect, d.m_size);
    LayoutRectExt::SetPos(rect, d.m_pos);
}

std::string ImageExtensions::SpriteName(const Platform::Image& img) {
    const std::string& path = img.Sprite();
    const std::size_t slash = path.rfind('/');
    // For "art/cup" the slash is at 3 and the text from 4 on is "cup"; a path ending in '/' gives
    // an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Velmora::ImageData ImageExtensions::ImageData(const Platform::Image& img) {
    const Platform::LayoutRect& rect = img.Object().Rect();
    // The name has lost its folder here, so it cannot stand in for the full path that SetSprite
    // takes.
    return Velmora::ImageData(SpriteName(img), LayoutRectExt::Pos(rect), LayoutRectExt::Size(rect, true),
                              LayoutRectExt::Rotation(rect));
}

void ImageExtensions::SetMaxSize(Platform::Image& img, float maxSize) {
    // Starting from the native size makes the result independent of earlier calls: an image once
    // shrunk to 50 can come back larger under a limit of 100.
    img.SetNativeSize();
    LayoutRectExt::SetMaxSize(img.Object().Rect(), maxSize);
}

void ImageExtensions::SetColor(Platform::Image& img, std::span<const float> rgba) {
    img.SetColor(WithChannels(img.GetColor(), rgba));
}

void ImageExtensions::SetColor(Platform::Image& img, const Platform::Color& color) {
    img.SetColor(color);
}
void ImageExtensions::SetAlpha(Platform::Image& img, float a) {
    img.SetColor(img.GetColor().WithAlpha(a));
}
float ImageExtensions::Alpha(const Platform::Image& img) {
    return img.GetColor().a;
}
void ImageExtensions::SetPos(Platform::Image& img, Platform::Vector2 pos) {
    LayoutRectExt::SetPos(img.Object().Rect(), pos);
}

bool ImageExtensions::SetParent(Platform::Image& img, Platform::LayoutRect* parent) {
    return img.Object().SetParent(parent ? &parent->Owner() : nullptr, true);
}

}  // namespace Velmora
