#pragma once
#include <span>
#include <string>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "util/ImageData.h"

namespace Velmora::Platform {
class Image;
class LayoutRect;
}  // namespace Velmora::Platform

namespace Velmora {

// Shorthands over a UI image and its object's layout rectangle.
class ImageExtensions {
public:
    // Shows sprite and places the rectangle: rotation, then size, then position. The record's
    // own sprite name plays no part.
    static void SetImageData(Platform::Image& img, std::string sprite, const Velmora::ImageData& d);
    // Sprites are resource paths ("art/cup"); the name is the text after the last '/' ("cup"),
    // the whole path when it has none, empty when there is no sprite.
    static std::string SpriteName(const Platform::Image& img);
    // (SpriteName, anchored position, size rounded to two decimals, rotation).
    static Velmora::ImageData ImageData(const Platform::Image& img);
    // The sprite's native size, then scaled down so that the larger side is at most maxSize.
    // An image without a known sprite keeps its size before the scaling.
    static void SetMaxSize(Platform::Image& img, float maxSize);
    // Component i (r, g, b, a in that order) of the current colour becomes rgba[i] for each i
    // given; values past the fourth are ignored.
    static void SetColor(Platform::Image& img, std::span<const float> rgba);
    static void SetColor(Platform::Image& img, const Platform::Color& color);
    static void SetAlpha(Platform::Image& img, float a);
    static float Alpha(const Platform::Image& img);
    static void SetPos(Platform::Image& img, Platform::Vector2 pos);
    // Moves the image's object under parent's object (a root when nullptr), keeping its world
    // placement. False when the scene refuses the move (parent inside the image's own subtree).
    static bool SetParent(Platform::Image& img, Platform::LayoutRect* parent);
};

}  // namespace Velmora
