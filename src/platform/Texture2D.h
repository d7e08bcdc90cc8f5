#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Color.h"

namespace Velmora::Platform {

// A picture made at run time (a photo of the screen, a downloaded icon): 8-bit RGBA pixels
// that code fills and reads, PNG encoded and decoded. Pixel (0, 0) is the bottom-left, as
// on screen. Shown by registering it as a sprite (SpriteCatalog::SetRuntimeTexture); edits
// reach the screen after Apply().
class Texture2D {
public:
    Texture2D() = default;
    Texture2D(int width, int height, const Color& fill = {0, 0, 0, 0});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Transparent black outside the picture.
    Color GetPixel(int x, int y) const;
    // Ignored outside the picture.
    void SetPixel(int x, int y, const Color& colour);
    // Rows from the top, 4 bytes per pixel.
    const std::vector<std::uint8_t>& Rgba() const { return m_rgba; }
    std::vector<std::uint8_t>& MutableRgba() { return m_rgba; }
    // Replaces size and pixels (rows from the top); false when the sizes do not match.
    bool SetRgba(int width, int height, std::vector<std::uint8_t> rgba);
    // Marks the pixels as changed, so that the screen shows them.
    void Apply() { ++m_version; }
    unsigned long long Version() const { return m_version; }

    std::vector<std::uint8_t> EncodeToPng() const;
    // Replaces the picture with a decoded PNG; false (the picture unchanged) for bad data.
    bool LoadImage(std::span<const std::uint8_t> png);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
    unsigned long long m_version = 1;
};

}  // namespace Velmora::Platform
