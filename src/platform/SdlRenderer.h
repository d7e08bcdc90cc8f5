#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Velmora::Platform {

class FontCache;
class SceneObject;
class Text;
class TextureCache;
class World;

// Draws a world's live scene graph with SDL's 2D renderer. This one renders in software
// into an offscreen image of a fixed size (headless runs, tests, screenshots); a window
// will draw through the same scene walk.
// Roots in order, depth first, parent before children, later siblings on top; only objects
// active in the hierarchy, enabled images, then enabled text labels over them. Alpha multiplies down through enabled canvas
// groups; enabled rect masks clip to the screen-aligned bounds of their rectangle.
class SdlRenderer {
public:
    SdlRenderer(int width, int height);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // False when SDL could not make the image or the renderer (the reason was logged);
    // rendering and reading then do nothing.
    bool IsValid() const { return m_renderer != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Clears to opaque black and draws the whole scene.
    void Render(World& world);
    // The image as 8-bit RGBA, rows from the top (as image files store them). False when
    // the renderer is not valid.
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const;
    // One pixel in world orientation: y counts from the bottom row. Transparent black
    // outside the image.
    Color PixelAt(int x, int y) const;
    // The last rendered image as a PNG file; false with one error when it cannot be written.
    bool SavePng(const std::string& path) const;

    TextureCache& Textures() { return *m_textures; }

private:
    // Clip region in SDL pixel coordinates (origin top-left), right and bottom exclusive.
    struct Clip {
        int left, top, right, bottom;
        bool Empty() const { return right <= left || bottom <= top; }
    };

    void DrawObject(const SceneObject& object, float parentAlpha, Clip clip);
    void DrawText(const SceneObject& object, const Text& text, float alpha);
    void ApplyClip(const Clip& clip);

    int m_width;
    int m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<FontCache> m_fonts;
    Clip m_currentClip{0, 0, 0, 0};
};

}  // namespace Velmora::Platform
