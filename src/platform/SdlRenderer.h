#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/PaintLayer.h"

struct SDL_Color;
struct SDL_FPoint;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace Velmora::Platform {

class FontCache;
class Image;
class SceneObject;
class SdlSceneFade;
class SpriteCatalog;
class Text;
class Texture2D;
class TextureCache;
class World;

// Draws a world's live scene graph with SDL's 2D renderer: in software into an offscreen
// image of a fixed size (headless runs, tests, screenshots), or into a window. Both go
// through the same scene walk.
// Roots in order, depth first, parent before children, later siblings on top; only objects
// active in the hierarchy, enabled images, then enabled text labels over them. Alpha multiplies down through enabled canvas
// groups; enabled rect masks clip to the screen-aligned bounds of their rectangle. Offscreen,
// the children of an object with an enabled PaintLayer are put back from its kept picture
// when nothing they are drawn from has changed (see PaintLayer).
//
// Whatever numbers a scene holds, SDL is only given finite positions near the screen: turned
// pictures go to it in pieces small enough for its software rasteriser, upright ones only as
// far as they show, and objects without an area on screen are skipped.
class SdlRenderer {
public:
    // Offscreen, in software.
    SdlRenderer(int width, int height);
    // Into a window (the window stays the caller's); sized like its drawable area.
    explicit SdlRenderer(SDL_Window* window);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // False when SDL could not make the image or the renderer (the reason was logged);
    // rendering and reading then do nothing.
    bool IsValid() const { return m_renderer != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsWindow() const { return m_window != nullptr; }
    // Follows the window's drawable size after a resize; true when it changed.
    bool UpdateSize();

    // Clears to opaque black and draws the whole scene, a scene change's fade over it
    // (SdlSceneFade) and the overlay when it is on.
    void Render(World& world);
    // Draws only when something visible may have changed since the last drawing: the
    // world's visual version, the size, the overlay, or a scene change's fade (every frame
    // while it runs). An offscreen image keeps the last drawing, so a skipped frame still
    // reads back exactly. True when it drew.
    bool RenderIfChanged(World& world);
    // Shows what was drawn (window only). A window's back buffer is undefined after this,
    // so read pixels before presenting.
    void Present();

    // Debug overlay in the top-left corner: one line of text, such as frame time and rate.
    void SetOverlay(bool on);
    bool OverlayOn() const { return m_overlayOn; }
    void SetOverlayText(std::string_view text);
    // The image as 8-bit RGBA, rows from the top (as image files store them). False when
    // the renderer is not valid.
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const;
    // One pixel in world orientation: y counts from the bottom row. Transparent black
    // outside the image.
    Color PixelAt(int x, int y) const;
    // The last rendered image as a PNG file; false with one error when it cannot be written.
    bool SavePng(const std::string& path) const;
    // The last rendered image as a picture; false when the renderer is not valid.
    bool ReadInto(Texture2D& out) const;

    TextureCache& Textures() { return *m_textures; }

private:
    // Clip region in SDL pixel coordinates (origin top-left), right and bottom exclusive.
    struct Clip {
        int left, top, right, bottom;
        bool Empty() const { return right <= left || bottom <= top; }
    };

    void DrawObject(const SceneObject& object, float parentAlpha, Clip clip);
    // The children of an object with a paint layer: from its kept picture where it can be.
    void DrawThroughLayer(const SceneObject& object, PaintLayer& layer, float alpha, const Clip& clip);
    // What a child of a paint layer is drawn as; false when it is more than one image with
    // no children showing (drawn directly then).
    bool MarkOf(const SceneObject& child, float alpha, const Clip& clip, PaintLayer::Mark& mark);
    // The colour and corners (top-left, top-right, bottom-right, bottom-left in SDL's pixels)
    // an image is drawn with; false when it is fully transparent.
    bool ImageQuad(const SceneObject& object, const Image& image, float alpha, SDL_Color& colour,
                   std::array<SDL_Vertex, 4>& vertices) const;
    // Narrows the clip to the screen-aligned bounds of the object's rectangle.
    void ClipToMask(const SceneObject& object, Clip& clip) const;
    void DrawImage(const SceneObject& object, const Image& image, float alpha, const Clip& clip);
    // An image whose corners, top-left and bottom-right on screen, make an upright rectangle
    // (mirrored or not): SDL's blitters, not its triangles.
    void DrawUpright(SDL_Texture* texture, const SDL_Color& drawn, const SDL_FPoint& topLeft,
                     const SDL_FPoint& bottomRight, const Clip& clip);
    // Any parallelogram, corners top-left, top-right, bottom-right, bottom-left in SDL's pixels,
    // the texture (none: a fill) stretched over it, in the vertices' colour. Drawn as a grid of
    // cells: SDL's software triangles multiply a texel coordinate by twice the triangle's area
    // in 32 bits, which overflows for a big picture turned on a big screen.
    void DrawQuad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& quad, const SDL_Color& colour,
                  const Clip& clip);
    void FlushCells(SDL_Texture* texture);
    // Offscreen, a turned picture whose pixels the texture cache keeps, drawn in one piece
    // straight into the image (SoftwareQuadBlitter, the same pixels as SDL's triangles); false
    // when it is not one of those and SDL has to draw it.
    bool BlitTurned(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& quad, const SDL_Color& colour,
                    const Clip& clip);
    // Narrows an upright copy of src onto dst to the texels that show within the clip; false
    // when none does.
    static bool CropToClip(SDL_FRect& dst, SDL_Rect& src, bool flipX, bool flipY, const Clip& clip);
    void DrawText(const SceneObject& object, const Text& text, float alpha);
    void DrawOverlay();
    void ApplyClip(const Clip& clip);
    void CreateCaches();

    int m_width;
    int m_height;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<FontCache> m_fonts;
    std::unique_ptr<SdlSceneFade> m_fade;
    Clip m_currentClip{0, 0, 0, 0};
    // Cells of DrawQuad waiting for SDL, and the triangle indices of a full batch; made once.
    std::vector<SDL_Vertex> m_cells;
    std::vector<int> m_cellIndices;
    // Tells the pictures kept by paint layers for this renderer from those of another.
    unsigned long long m_serial = 0;
    const SpriteCatalog* m_catalog = nullptr;  // of the world being drawn
    bool m_inLayer = false;
    // Marks of a paint layer's children, and what the last sprite path looked up gave; reused.
    std::vector<PaintLayer::Mark> m_marks;
    const std::string* m_markedSprite = nullptr;
    SDL_Texture* m_markedTexture = nullptr;
    unsigned long long m_markedVersion = 0;
    // The union of the drawn marks' bounds and the largest of them, for a layer's region.
    PaintLayer::Area m_markedBounds;
    int m_markedSide = 0;

    // What the last drawing showed, for RenderIfChanged.
    bool m_drawn = false;
    unsigned long long m_drawnVersion = 0;
    int m_drawnWidth = 0, m_drawnHeight = 0;
    bool m_overlayOn = false;
    bool m_overlayChanged = false;
    std::string m_overlayText;
};

}  // namespace Velmora::Platform
