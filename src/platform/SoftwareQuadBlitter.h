#pragma once
#include <array>
#include <cstdint>

namespace Velmora::Platform {

// Draws a picture stretched over a quad straight into 32-bit pixels, blended over what is
// there, by the rules of SDL's software triangles, so that a turned picture looks the same
// whichever of the two draws it: corners cut to whole pixels, the quad split into the
// triangles top-left, top-right, bottom-right and top-left, bottom-right, bottom-left, a pixel
// drawn when its centre is inside (ties by the top-left rule), its texel the nearest one, the
// colour multiplied in, then blended (dst = src * a + dst * (1 - a)) in whole bytes.
// Without SDL's format conversion per pixel, and with one division per row instead of two per
// pixel, it is many times faster for the small turned pictures of particle effects.
// Pixels are 0xAARRGGBB words (ARGB8888), rows from the top.
class SoftwareQuadBlitter {
public:
    struct Target {
        std::uint32_t* pixels;
        int width, height;
        int pitch;  // pixels from one row to the next
    };
    struct Picture {
        const std::uint32_t* pixels;  // width * height, no padding
        int width, height;
    };
    // Right and bottom exclusive.
    struct Clip {
        int left, top, right, bottom;
    };
    struct Tint {
        std::uint8_t r, g, b, a;
    };
    struct Point {
        float x, y;
    };

    // Corners farther than this from the origin are refused: the sums stay well inside 32
    // bits, where SDL's own arithmetic is exact.
    static constexpr float kMaxCoordinate = 16384.0f;
    // Pictures larger than this a side are refused (a texel coordinate times a triangle's area
    // stays in range).
    static constexpr int kMaxPictureSide = 1024;
    // Sides of the quad longer than this are refused (the caller cuts those into pieces).
    static constexpr float kMaxQuadSide = 1024.0f;

    // Quad corners top-left, top-right, bottom-right, bottom-left (of the picture) in pixels.
    // False, with nothing drawn, when the quad or picture is beyond the limits above or a
    // corner is not a finite number.
    static bool Draw(const Target& target, const Picture& picture, const std::array<Point, 4>& quad,
                     Tint tint, Clip clip);
};

}  // namespace Velmora::Platform
