#include "platform/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/CanvasGroup.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/FontCache.h"
#include "platform/PaintLayer.h"
#include "platform/PngCodec.h"
#include "platform/RectMask.h"
#include "platform/SdlSceneFade.h"
#include "platform/SoftwareQuadBlitter.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "platform/Texture2D.h"
#include "platform/SceneObject.h"
#include "platform/TextureCache.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// A quad's texture corners and its two triangles, vertices in the order top-left, top-right,
// bottom-right, bottom-left.
constexpr std::array<SDL_FPoint, 4> kQuadUv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

Uint8 ToByte(float channel) {
    float c = std::clamp(channel, 0.0f, 1.0f);
    return static_cast<Uint8>(std::lround(c * 255.0f));
}

// A pixel belongs to a clip edge's side when its centre does. Kept in int range (a
// degenerate rectangle yields NaN or huge corners).
int PixelEdge(float v) {
    constexpr float kLimit = 1.0e7f;
    if (!(v > -kLimit)) return -static_cast<int>(kLimit);
    if (!(v < kLimit)) return static_cast<int>(kLimit);
    return static_cast<int>(std::floor(v + 0.5f));
}

// SDL's software triangles hold twice a triangle's area, in half pixels, times a texel
// coordinate in an int: a cell's area in pixels times (the texture's longest side + 1) stays
// under this, a quarter of what fits.
constexpr double kCellAreaBudget = 268435456.0;  // 2^28
// Cells this long at most keep every coordinate SDL sees within a few thousand pixels of the
// screen, so its 32-bit cross products of positions cannot overflow either.
constexpr double kMaxCellSide = 1024.0;
// More cells than this on the screen means a picture drawn absurdly thin or skewed: nothing
// a player could make out.
constexpr long long kMaxVisibleCells = 1 << 16;
constexpr std::size_t kBatchCells = 256;
// How far beyond the clip an upright picture may reach before only its visible part is drawn.
constexpr float kUprightMargin = 1024.0f;
// Offscreen, sprites up to this size a side are drawn turned by our own blitter, from pixels
// the texture cache keeps (at most 256 KiB each): SDL's triangles convert and blend every pixel
// through its generic path, many times slower, which particle effects full of small turned
// pictures pay hundreds of times a frame.
constexpr int kBlittedPictureSide = 256;

bool Finite(const SDL_FPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

SdlRenderer::SdlRenderer(int width, int height) : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {
    if (m_width == 0 || m_height == 0) {
        Log::Error("renderer: image size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
    } else {
        // ARGB8888: SDL has dedicated blitters for tinted and scaled copies into it; into
        // RGBA32 those fall to its slow generic per-pixel path.
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!m_surface) Log::Error(std::string("renderer: cannot make the offscreen image: ") + SDL_GetError());
    }
    if (m_surface) {
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        if (!m_renderer) Log::Error(std::string("renderer: cannot make the software renderer: ") + SDL_GetError());
    }
    CreateCaches();
    m_textures->KeepPixelsUpTo(kBlittedPictureSide);
}

SdlRenderer::SdlRenderer(SDL_Window* window) : m_width(0), m_height(0), m_window(window) {
    if (window) {
        m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Machines without a GPU driver (virtual displays) still get a picture.
        if (!m_renderer) m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_renderer) Log::Error(std::string("renderer: cannot draw into the window: ") + SDL_GetError());
    }
    UpdateSize();
    CreateCaches();
}

void SdlRenderer::CreateCaches() {
    static std::atomic<unsigned long long> renderers{0};
    m_serial = ++renderers;
    if (m_renderer) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_cells.reserve(kBatchCells * 4);
    m_cellIndices.reserve(kBatchCells * 6);
    for (std::size_t cell = 0; cell < kBatchCells; ++cell)
        for (int index : kQuadIndices) m_cellIndices.push_back(static_cast<int>(cell * 4) + index);
    m_textures = std::make_unique<TextureCache>(m_renderer);
    m_fonts = std::make_unique<FontCache>(m_renderer);
    m_fade = std::make_unique<SdlSceneFade>(m_renderer);
    m_currentClip = {0, 0, m_width, m_height};
}

bool SdlRenderer::UpdateSize() {
    if (!m_window || !m_renderer) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || (w == m_width && h == m_height)) return false;
    m_width = w;
    m_height = h;
    return true;
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer and must go first.
    m_fade.reset();
    m_fonts.reset();
    m_textures.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void SdlRenderer::Render(World& world) {
    if (!m_renderer) return;
    m_textures->UseCatalog(world.Context().Sprites());
    m_catalog = &world.Context().Sprites();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const Clip full{0, 0, m_width, m_height};
    m_currentClip = full;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    for (const auto& root : world.Roots()) DrawObject(*root, 1.0f, full);
    ApplyClip(full);
    m_fade->AfterScene(world, m_width, m_height);
    if (m_overlayOn) DrawOverlay();
    SDL_RenderFlush(m_renderer);
    m_drawn = true;
    m_drawnVersion = world.VisualVersion();
    m_drawnWidth = m_width;
    m_drawnHeight = m_height;
    m_overlayChanged = false;
}

bool SdlRenderer::RenderIfChanged(World& world) {
    if (!m_renderer) return false;
    if (m_drawn && m_drawnVersion == world.VisualVersion() && m_drawnWidth == m_width && m_drawnHeight == m_height &&
        !m_overlayChanged && !m_fade->WantsDrawing(world))
        return false;
    Render(world);
    return true;
}

void SdlRenderer::Present() {
    if (m_window && m_renderer) SDL_RenderPresent(m_renderer);
}

void SdlRenderer::SetOverlay(bool on) {
    if (on == m_overlayOn) return;
    m_overlayOn = on;
    m_overlayChanged = true;
}

void SdlRenderer::SetOverlayText(std::string_view text) {
    if (text == m_overlayText) return;
    m_overlayText.assign(text);
    if (m_overlayOn) m_overlayChanged = true;
}

void SdlRenderer::DrawOverlay() {
    if (m_overlayText.empty()) return;
    ApplyClip({0, 0, m_width, m_height});
    // Readable on a phone-sized screen whatever the window's size.
    const int pixelSize = std::max(12, std::min(m_width, m_height) / 36);
    FontCache::Line line = m_fonts->Render(m_overlayText, pixelSize);
    if (!line.texture) return;
    const int pad = pixelSize / 3;
    const SDL_Rect back{0, 0, line.width + 2 * pad, line.height + 2 * pad};
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 160);
    SDL_RenderFillRect(m_renderer, &back);
    const SDL_Rect at{pad, pad, line.width, line.height};
    SDL_SetTextureColorMod(line.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(line.texture, 255);
    SDL_RenderCopy(m_renderer, line.texture, nullptr, &at);
}

void SdlRenderer::ApplyClip(const Clip& clip) {
    if (clip.left == m_currentClip.left && clip.top == m_currentClip.top && clip.right == m_currentClip.right &&
        clip.bottom == m_currentClip.bottom)
        return;
    m_currentClip = clip;
    if (clip.left == 0 && clip.top == 0 && clip.right == m_width && clip.bottom == m_height) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect r{clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top};
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderer::DrawObject(const SceneObject& object, float parentAlpha, Clip clip) {
    if (!object.ActiveInHierarchy()) return;

    float alpha = parentAlpha;
    const Image* image = nullptr;
    PaintLayer* layer = nullptr;
    for (const auto& b : object.Behaviours()) {
        if (b->IsDestroying() || !b->Enabled()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(b.get()))
            alpha *= std::clamp(group->Alpha(), 0.0f, 1.0f);
        else if (dynamic_cast<const RectMask*>(b.get()))
            ClipToMask(object, clip);
        else if (auto* paint = dynamic_cast<PaintLayer*>(b.get()))
            layer = layer ? layer : paint;
        else if (!image)
            image = dynamic_cast<const Image*>(b.get());
    }
    // Nothing below a fully closed mask or a transparent group can show.
    if (clip.Empty() || !(alpha > 0.0f)) return;

    if (image) DrawImage(object, *image, alpha, clip);
    for (const auto& b : object.Behaviours()) {
        if (b->IsDestroying() || !b->Enabled()) continue;
        if (const auto* text = dynamic_cast<const Text*>(b.get())) {
            ApplyClip(clip);
            DrawText(object, *text, alpha);
            break;
        }
    }
    if (layer && !m_inLayer && !object.Children().empty()) {
        DrawThroughLayer(object, *layer, alpha, clip);
        return;
    }
    for (const auto& child : object.Children()) DrawObject(*child, alpha, clip);
}

void SdlRenderer::DrawThroughLayer(const SceneObject& object, PaintLayer& layer, float alpha, const Clip& clip) {
    const auto& children = object.Children();
    const auto direct = [&] {
        for (const auto& child : children) DrawObject(*child, alpha, clip);
    };
    // A window's pixels are not ours to keep.
    if (!m_surface || !m_catalog) {
        direct();
        return;
    }
    m_inLayer = true;
    m_marks.resize(children.size());
    m_markedSprite = nullptr;
    m_markedBounds = {};
    m_markedSide = 0;
    bool described = true;
    for (std::size_t i = 0; i < children.size() && described; ++i)
        described = MarkOf(*children[i], alpha, clip, m_marks[i]);
    if (!described) {
        layer.Forget();
        direct();
        m_inLayer = false;
        return;
    }
    // The frame must hold everything drawn so far before its pixels are compared or copied.
    SDL_RenderFlush(m_renderer);
    const PaintLayer::Frame frame{static_cast<std::uint32_t*>(m_surface->pixels), m_surface->w, m_surface->h,
                                  m_surface->pitch / 4};
    const PaintLayer::Key key{m_serial, {clip.left, clip.top, clip.right, clip.bottom}, m_width, m_height,
                              m_catalog, m_catalog->RuntimeGeneration()};
    switch (layer.Compare(key, m_marks, frame)) {
        case PaintLayer::Use::Restore:
            layer.Restore(frame);
            break;
        case PaintLayer::Use::AddOnTop:
            layer.Restore(frame);
            for (const std::size_t i : layer.Added()) DrawObject(*children[i], alpha, clip);
            SDL_RenderFlush(m_renderer);
            layer.KeepAdded(m_marks, frame);
            break;
        case PaintLayer::Use::Redraw: {
            // The region holds the object's rectangle and the children, with room around it
            // for one more child as large as the largest, so that the next dots painted near
            // the edge of a page still fit.
            PaintLayer::Area region = m_markedBounds;
            const auto corners = object.Rect().WorldCorners();
            const float h = static_cast<float>(m_height);
            for (const Vector2& c : corners) {
                const int x = PixelEdge(c.x), y = PixelEdge(h - c.y);
                if (region.Empty()) {
                    region = {x, y, x, y};
                } else {
                    region.left = std::min(region.left, x);
                    region.right = std::max(region.right, x);
                    region.top = std::min(region.top, y);
                    region.bottom = std::max(region.bottom, y);
                }
            }
            const int margin = m_markedSide;
            region = {std::max(region.left - margin, clip.left), std::max(region.top - margin, clip.top),
                      std::min(region.right + margin, clip.right), std::min(region.bottom + margin, clip.bottom)};
            layer.KeepBackdrop(key, region, frame);
            direct();
            SDL_RenderFlush(m_renderer);
            layer.KeepResult(m_marks, frame);
            break;
        }
    }
    m_inLayer = false;
}

bool SdlRenderer::MarkOf(const SceneObject& child, float alpha, const Clip& clip, PaintLayer::Mark& mark) {
    mark = {};
    if (!child.ActiveInHierarchy()) return true;
    for (const auto& grandchild : child.Children())
        if (grandchild->ActiveInHierarchy()) return false;
    const Image* image = nullptr;
    for (const auto& b : child.Behaviours()) {
        if (b->IsDestroying() || !b->Enabled()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(b.get()))
            alpha *= std::clamp(group->Alpha(), 0.0f, 1.0f);
        else if (dynamic_cast<const RectMask*>(b.get()) || dynamic_cast<const Text*>(b.get()))
            return false;
        else if (!image)
            image = dynamic_cast<const Image*>(b.get());
    }
    if (!image || !(alpha > 0.0f)) return true;
    SDL_Color colour{};
    std::array<SDL_Vertex, 4> vertices{};
    if (!ImageQuad(child, *image, alpha, colour, vertices)) return true;
    for (const SDL_Vertex& v : vertices)
        if (!Finite(v.position)) return true;
    // Dots share a sprite path: it is looked up once per run of equal paths.
    const std::string& sprite = image->Sprite();
    if (!m_markedSprite || *m_markedSprite != sprite) {
        m_markedSprite = &sprite;
        m_markedTexture = m_textures->Get(sprite);
        const std::shared_ptr<Texture2D> runtime = sprite.empty() ? nullptr : m_catalog->RuntimeTexture(sprite);
        m_markedVersion = runtime ? runtime->Version() : 0;
    }
    if (m_textures->IsPlaceholder(m_markedTexture)) colour = SDL_Color{255, 255, 255, colour.a};
    mark.drawn = true;
    mark.texture = m_markedTexture;
    mark.textureVersion = m_markedVersion;
    mark.colour = static_cast<std::uint32_t>(colour.r) << 24 | static_cast<std::uint32_t>(colour.g) << 16 |
                  static_cast<std::uint32_t>(colour.b) << 8 | colour.a;
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (std::size_t i = 0; i < 4; ++i) {
        const SDL_FPoint& p = vertices[i].position;
        mark.quad[i * 2] = p.x;
        mark.quad[i * 2 + 1] = p.y;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A pixel beyond the corners on every side: whole-pixel edges and cut corners stay inside.
    const PaintLayer::Area reach{PixelEdge(minX) - 2, PixelEdge(minY) - 2, PixelEdge(maxX) + 2, PixelEdge(maxY) + 2};
    mark.bounds = {std::max(reach.left, clip.left), std::max(reach.top, clip.top), std::min(reach.right, clip.right),
                   std::min(reach.bottom, clip.bottom)};
    if (mark.bounds.Empty()) return true;
    m_markedSide = std::max({m_markedSide, reach.right - reach.left, reach.bottom - reach.top});
    if (m_markedBounds.Empty()) {
        m_markedBounds = mark.bounds;
    } else {
        m_markedBounds.left = std::min(m_markedBounds.left, mark.bounds.left);
        m_markedBounds.top = std::min(m_markedBounds.top, mark.bounds.top);
        m_markedBounds.right = std::max(m_markedBounds.right, mark.bounds.right);
        m_markedBounds.bottom = std::max(m_markedBounds.bottom, mark.bounds.bottom);
    }
    return true;
}

void SdlRenderer::ClipToMask(const SceneObject& object, Clip& clip) const {
    // Masks are rectangles on screen: a rotated mask clips by its bounding box.
    auto corners = object.Rect().WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const float h = static_cast<float>(m_height);
    clip.left = std::max(clip.left, PixelEdge(minX));
    clip.right = std::min(clip.right, PixelEdge(maxX));
    clip.top = std::max(clip.top, PixelEdge(h - maxY));
    clip.bottom = std::min(clip.bottom, PixelEdge(h - minY));
}

bool SdlRenderer::ImageQuad(const SceneObject& object, const Image& image, float alpha, SDL_Color& colour,
                            std::array<SDL_Vertex, 4>& vertices) const {
    const Color& tint = image.GetColor();
    const Uint8 a = ToByte(tint.a * alpha);
    if (a == 0) return false;
    colour = SDL_Color{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), a};
    // World corners come bottom-left, top-left, top-right, bottom-right. Vertices go
    // top-left, top-right, bottom-right, bottom-left (SDL's y runs down): in that order
    // SDL's software renderer sees an unrotated quad as a plain scaled copy, which
    // samples the texture exactly; its triangle path stretches textures by up to a texel.
    const auto corners =
        image.PreserveAspect() ? object.Rect().WorldCorners(image.DrawnRect()) : object.Rect().WorldCorners();
    static constexpr std::array<std::size_t, 4> kCorner{1, 2, 3, 0};
    const float h = static_cast<float>(m_height);
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 c = corners[kCorner[i]];
        vertices[i] = SDL_Vertex{SDL_FPoint{c.x, h - c.y}, colour, kQuadUv[i]};
    }
    return true;
}

void SdlRenderer::DrawImage(const SceneObject& object, const Image& image, float alpha, const Clip& clip) {
    SDL_Color colour{};
    std::array<SDL_Vertex, 4> vertices{};
    if (!ImageQuad(object, image, alpha, colour, vertices)) return;
    ApplyClip(clip);
    SDL_Texture* texture = m_textures->Get(image.Sprite());
    // A broken sprite's checker is drawn untinted, so that no colour can hide it.
    SDL_Color drawn = colour;
    if (m_textures->IsPlaceholder(texture)) drawn = SDL_Color{255, 255, 255, colour.a};
    // Upright rectangles (nearly everything on screen) take SDL's blitters, which are
    // many times faster than its triangle rasteriser. Mirrored ones (a negative scale,
    // a half turn) too: given to the triangle path, SDL's software renderer takes them
    // for plain copies of a negative size and reads outside the picture.
    for (const SDL_Vertex& v : vertices)
        if (!Finite(v.position)) return;
    const SDL_FPoint& tl = vertices[0].position;
    const SDL_FPoint& br = vertices[2].position;
    // A hundredth of a pixel apart counts as level (a half turn's sine is not quite 0).
    const auto level = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    const bool upright = level(tl.y, vertices[1].position.y) && level(tl.x, vertices[3].position.x) &&
                         level(br.x, vertices[1].position.x) && level(br.y, vertices[3].position.y) &&
                         !level(tl.x, br.x) && !level(tl.y, br.y);
    if (upright) {
        DrawUpright(texture, drawn, tl, br, clip);
        return;
    }
    if (texture) {
        // Colour comes from the vertices on this path.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    DrawQuad(texture,
             {vertices[0].position, vertices[1].position, vertices[2].position, vertices[3].position}, drawn,
             clip);
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& quad,
                           const SDL_Color& colour, const Clip& clip) {
    for (const SDL_FPoint& p : quad)
        if (!Finite(p)) return;
    // The quad is O + u A + v B for u, v in 0..1.
    const double ox = quad[0].x, oy = quad[0].y;
    const double ax = quad[1].x - ox, ay = quad[1].y - oy;
    const double bx = quad[3].x - ox, by = quad[3].y - oy;
    const double det = ax * by - ay * bx;
    if (!(std::fabs(det) > 1e-3) || !std::isfinite(det)) return;  // no area: a line or a point

    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    double nu = std::max(1.0, std::ceil(std::hypot(ax, ay) / kMaxCellSide));
    double nv = std::max(1.0, std::ceil(std::hypot(bx, by) / kMaxCellSide));
    const double maxArea = kCellAreaBudget / (static_cast<double>(std::max(tw, th)) + 1.0);
    if (const double cellArea = std::fabs(det) / (nu * nv); cellArea > maxArea) {
        const double k = std::ceil(std::sqrt(cellArea / maxArea));
        nu *= k;
        nv *= k;
    }

    if (nu == 1.0 && nv == 1.0 && BlitTurned(texture, quad, colour, clip)) return;

    // Only the cells that can reach the clip: its corners in the quad's own coordinates.
    const double left = clip.left - 1.0, right = clip.right + 1.0, top = clip.top - 1.0,
                 bottom = clip.bottom + 1.0;
    double umin = 1.0, umax = 0.0, vmin = 1.0, vmax = 0.0;
    for (const double x : {left, right})
        for (const double y : {top, bottom}) {
            const double dx = x - ox, dy = y - oy;
            const double u = (dx * by - dy * bx) / det, v = (ax * dy - ay * dx) / det;
            umin = std::min(umin, u);
            umax = std::max(umax, u);
            vmin = std::min(vmin, v);
            vmax = std::max(vmax, v);
        }
    const auto first = [](double t, double n) { return std::clamp(std::floor(t * n), 0.0, n); };
    const auto last = [](double t, double n) { return std::clamp(std::ceil(t * n), 0.0, n); };
    const double i0 = first(umin, nu), i1 = last(umax, nu), j0 = first(vmin, nv), j1 = last(vmax, nv);
    if (!(i1 > i0) || !(j1 > j0) || (i1 - i0) * (j1 - j0) > static_cast<double>(kMaxVisibleCells)) return;

    // Corners are met exactly at u, v of 0 and 1, and a point shared by two cells is computed
    // from the same numbers for both, so that the cells meet without a seam.
    const auto at = [&](double u, double v) {
        const double x = Lerp(Lerp(quad[0].x, quad[1].x, u), Lerp(quad[3].x, quad[2].x, u), v);
        const double y = Lerp(Lerp(quad[0].y, quad[1].y, u), Lerp(quad[3].y, quad[2].y, u), v);
        return SDL_Vertex{SDL_FPoint{static_cast<float>(x), static_cast<float>(y)}, colour,
                          SDL_FPoint{static_cast<float>(u), static_cast<float>(v)}};
    };
    // A cell that meets the clip lies within a cell's length of it; one further out can only
    // come from rounding at absurd sizes and is not given to SDL.
    const double reach = 4.0 * kMaxCellSide;
    m_cells.clear();
    for (double j = j0; j < j1; ++j) {
        const double v0 = j / nv, v1 = (j + 1.0) / nv;
        for (double i = i0; i < i1; ++i) {
            const double u0 = i / nu, u1 = (i + 1.0) / nu;
            const std::array<SDL_Vertex, 4> cell{at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
            float minX = cell[0].position.x, maxX = minX, minY = cell[0].position.y, maxY = minY;
            for (const SDL_Vertex& c : cell) {
                minX = std::min(minX, c.position.x);
                maxX = std::max(maxX, c.position.x);
                minY = std::min(minY, c.position.y);
                maxY = std::max(maxY, c.position.y);
            }
            if (maxX < left || minX > right || maxY < top || minY > bottom) continue;
            if (minX < left - reach || maxX > right + reach || minY < top - reach || maxY > bottom + reach)
                continue;
            m_cells.insert(m_cells.end(), cell.begin(), cell.end());
            if (m_cells.size() == kBatchCells * 4) FlushCells(texture);
        }
    }
    FlushCells(texture);
}

bool SdlRenderer::BlitTurned(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& quad, const SDL_Color& colour,
                             const Clip& clip) {
    if (!m_surface || !texture) return false;
    const TextureCache::Pixels* pixels = m_textures->PixelsOf(texture);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (!pixels || SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND) return false;
    // What SDL still holds goes first, so that the picture lands over it.
    SDL_RenderFlush(m_renderer);
    const SoftwareQuadBlitter::Target target{static_cast<std::uint32_t*>(m_surface->pixels), m_surface->w,
                                             m_surface->h, m_surface->pitch / 4};
    const SoftwareQuadBlitter::Picture picture{pixels->argb.data(), pixels->width, pixels->height};
    std::array<SoftwareQuadBlitter::Point, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) corners[i] = {quad[i].x, quad[i].y};
    return SoftwareQuadBlitter::Draw(target, picture, corners, {colour.r, colour.g, colour.b, colour.a},
                                     {clip.left, clip.top, clip.right, clip.bottom});
}

void SdlRenderer::FlushCells(SDL_Texture* texture) {
    if (m_cells.empty()) return;
    const int vertices = static_cast<int>(m_cells.size());
    SDL_RenderGeometry(m_renderer, texture, m_cells.data(), vertices, m_cellIndices.data(), vertices / 4 * 6);
    m_cells.clear();
}

namespace {

// Cuts an upright copy of the texel rectangle src onto dst (mirrored along x or y as the
// flags say) down to the whole texels that reach the clip, and dst with them. A texel larger
// than the margin (a picture magnified beyond sense) is cut at the margin. False when nothing
// is left.
bool CropAxis(float& at, float& size, int& texel, int& texels, bool mirrored, float lo, float hi) {
    const double start = at, length = size, count = texels;
    // Texel coordinate of a screen coordinate, and back.
    const auto toTexel = [&](double x) {
        const double t = (x - start) / length * count;
        return mirrored ? count - t : t;
    };
    const auto toScreen = [&](double t) { return start + (mirrored ? count - t : t) / count * length; };
    double t0 = toTexel(std::max<double>(lo, start)), t1 = toTexel(std::min<double>(hi, start + length));
    if (t0 > t1) std::swap(t0, t1);
    const double first = std::clamp(std::floor(t0), 0.0, count), last = std::clamp(std::ceil(t1), 0.0, count);
    if (!(last > first)) return false;
    double s0 = toScreen(first), s1 = toScreen(last);
    if (s0 > s1) std::swap(s0, s1);
    s0 = std::max<double>(s0, lo - kUprightMargin);
    s1 = std::min<double>(s1, hi + kUprightMargin);
    if (!(s1 > s0)) return false;
    at = static_cast<float>(s0);
    size = static_cast<float>(s1 - s0);
    texel = static_cast<int>(first);
    texels = static_cast<int>(last - first);
    return true;
}

}  // namespace

bool SdlRenderer::CropToClip(SDL_FRect& dst, SDL_Rect& src, bool flipX, bool flipY, const Clip& clip) {
    if (src.w <= 0 || src.h <= 0) return false;
    return CropAxis(dst.x, dst.w, src.x, src.w, flipX, static_cast<float>(clip.left),
                    static_cast<float>(clip.right)) &&
           CropAxis(dst.y, dst.h, src.y, src.h, flipY, static_cast<float>(clip.top),
                    static_cast<float>(clip.bottom));
}

void SdlRenderer::DrawUpright(SDL_Texture* texture, const SDL_Color& drawn, const SDL_FPoint& tl,
                              const SDL_FPoint& br, const Clip& clip) {
    // Edges on whole pixels, as masks take them: SDL cuts a fractional position and
    // size down separately, which opens a pixel's gap between pictures laid edge to edge.
    const float left = static_cast<float>(PixelEdge(std::min(tl.x, br.x)));
    const float top = static_cast<float>(PixelEdge(std::min(tl.y, br.y)));
    SDL_FRect dst{left, top, static_cast<float>(PixelEdge(std::max(tl.x, br.x))) - left,
                  static_cast<float>(PixelEdge(std::max(tl.y, br.y))) - top};
    const bool flipX = tl.x > br.x, flipY = tl.y > br.y;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL's software copy with a flip does all its work even off the screen (the
    // mirrored copies of a background beside a narrow screen): nothing of it shows.
    const auto cl = static_cast<float>(clip.left), cr = static_cast<float>(clip.right);
    const auto ct = static_cast<float>(clip.top), cb = static_cast<float>(clip.bottom);
    const bool visible =
        dst.w > 0 && dst.h > 0 && dst.x < cr && dst.x + dst.w > cl && dst.y < cb && dst.y + dst.h > ct;
    if (!visible) return;
    const bool huge = dst.x < cl - kUprightMargin || dst.x + dst.w > cr + kUprightMargin ||
                      dst.y < ct - kUprightMargin || dst.y + dst.h > cb + kUprightMargin;
    if (texture) {
        SDL_Rect src{0, 0, 0, 0};
        SDL_QueryTexture(texture, nullptr, nullptr, &src.w, &src.h);
        // A picture reaching far beyond the screen (zoomed in, or a scale gone wild) is cut to
        // the whole texels that show: SDL copies a flipped picture through an image of the
        // whole destination's size.
        if (huge && !CropToClip(dst, src, flipX, flipY, clip)) return;
        SDL_SetTextureColorMod(texture, drawn.r, drawn.g, drawn.b);
        SDL_SetTextureAlphaMod(texture, drawn.a);
        // Opaque pictures at full opacity (backgrounds) are plain copies.
        const bool copy = drawn.a == 255 && m_textures->IsOpaque(texture);
        SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect* part = huge ? &src : nullptr;
        if (flip == 0)
            SDL_RenderCopyF(m_renderer, texture, part, &dst);
        else
            SDL_RenderCopyExF(m_renderer, texture, part, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        return;
    }
    if (huge) {
        const float x0 = std::max(dst.x, cl), y0 = std::max(dst.y, ct);
        dst = {x0, y0, std::min(dst.x + dst.w, cr) - x0, std::min(dst.y + dst.h, cb) - y0};
    }
    if (drawn.a == 255) {
        // Opaque fills overwrite: much cheaper than blending every pixel.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, drawn.r, drawn.g, drawn.b, drawn.a);
        SDL_RenderFillRectF(m_renderer, &dst);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawColor(m_renderer, drawn.r, drawn.g, drawn.b, drawn.a);
        SDL_RenderFillRectF(m_renderer, &dst);
    }
}

void SdlRenderer::DrawText(const SceneObject& object, const Text& text, float alpha) {
    const Color& tint = text.GetColor();
    const Uint8 a = ToByte(tint.a * alpha);
    if (a == 0 || text.GetText().empty()) return;
    const LayoutRect& rect = object.Rect();
    // Glyphs are rasterised at their size on screen, then placed in the rectangle's own space.
    const Vector3 scale = rect.LossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const float wanted = static_cast<float>(text.FontSize()) * sy;
    if (!(sx > 0.0f) || !std::isfinite(sx) || !(wanted >= 0.5f) || !std::isfinite(wanted)) return;
    // Glyphs are never drawn larger than the font cache's largest size.
    const int pixelSize =
        static_cast<int>(std::lround(std::min(wanted, static_cast<float>(FontCache::kMaxPixelSize))));
    FontCache::Line line = m_fonts->Render(text.GetText(), pixelSize);
    if (!line.texture) return;
    const float enlarge = line.scale;
    const float w = static_cast<float>(line.width) * enlarge / sx;
    const float h = static_cast<float>(line.height) * enlarge / sy;
    const Rect r = rect.ComputedRect();
    const int align = static_cast<int>(text.Alignment());
    const int column = align % 3, row = align / 3;  // Upper, Middle, Lower rows; Left, Center, Right columns
    const float x0 = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    const float y0 = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    const Affine2D& m = rect.WorldMatrix();
    // Top-left, top-right, bottom-right, bottom-left, as for images.
    const std::array<Vector2, 4> local{{{x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}, {x0, y0}}};
    const SDL_Color colour{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), a};
    std::array<SDL_FPoint, 4> quad{};
    const float screenH = static_cast<float>(m_height);
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector2 p = m.Apply(local[i]);
        quad[i] = SDL_FPoint{p.x, screenH - p.y};
    }
    DrawQuad(line.texture, quad, colour, m_currentClip);
}

bool SdlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    if (!m_renderer) return false;
    rgba.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    return SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), m_width * 4) == 0;
}

Color SdlRenderer::PixelAt(int x, int y) const {
    if (!m_renderer || x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    const SDL_Rect one{x, m_height - 1 - y, 1, 1};
    std::array<std::uint8_t, 4> p{};
    if (SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_RGBA32, p.data(), 4) != 0) return {0, 0, 0, 0};
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool SdlRenderer::ReadInto(Texture2D& out) const {
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(rgba) || !out.SetRgba(m_width, m_height, std::move(rgba))) return false;
    out.Apply();
    return true;
}

bool SdlRenderer::SavePng(const std::string& path) const {
    if (!m_renderer) return false;
    std::vector<std::uint8_t> rgba;
    if (!ReadPixels(rgba)) {
        Log::Error("cannot read the picture for " + path + ": " + SDL_GetError());
        return false;
    }
    return PngCodec::WriteFile(path, rgba.data(), m_width, m_height, m_width * 4);
}

}  // namespace Velmora::Platform
